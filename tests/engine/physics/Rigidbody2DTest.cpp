/*
 * Loads small scenes from JSON into a TestGame, runs them frame by frame and compares what
 * Rigidbody2D, the object's Transform and the contact log report. The order of calls carries
 * meaning: continuous forces, MovePosition and moves made through the Transform reach the
 * simulation in the next step, while impulses and the velocity setters show at once. The expected
 * numbers rest on TestGame's default frame being one fixed step of 1/60 second, so Frames(60) is a
 * second of play. Results travel the other way after a step, from the body into the Transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContactLog.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestGame.h"

namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using physics_test::ContactLog;
using testing_support::TestGame;

// One box in empty space, without gravity: forces alone change its velocity.
constexpr const char* kFloatingBox = R"({"objects":[
  {"name":"Box","components":[{"type":"BoxCollider2D"},
    {"type":"Rigidbody2D","gravityScale":0,"mass":2,"angularDrag":0}]}]})";

// The floor is 1 high and centred at -0.5, so its top lies at y 0 and the ball comes to rest with
// its centre near 0.5.
constexpr const char* kBallOverFloor = R"({"objects":[
  {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
  {"name":"Ball","position":[0,2],"components":[{"type":"CircleCollider2D"},{"type":"Rigidbody2D"}]}]})";

// Uses the result of Find unchecked, so the named object must be in the loaded scene. A nested
// object can be given by its path, as in "Holder/Crate".
Rigidbody2D* Body(TestGame& g, const std::string& name) { return g.Find(name)->GetComponent<Rigidbody2D>(); }

TEST(Rigidbody2D, ContinuousForceChangesVelocityAtTheNextStepOnly) {
  TestGame g;
  g.LoadSceneJson(kFloatingBox);
  Rigidbody2D* rb = Body(g, "Box");
  g.Frames(1);
  const float dt = g.engine().time().fixedDeltaTime;
  rb->AddForce({10, 0});
  rb->AddForce({0, -4});  // forces add up until the step
  EXPECT_EQ(rb->velocity(), glm::vec2(0, 0)) << "a force waits for the step";
  g.Frames(1);
  // Velocity gained is force times step over mass: with a step of 1/60 and mass 2, 10 gives about
  // 0.083 and -4 gives about -0.033.
  EXPECT_FLOAT_EQ(rb->velocity().x, 10 * dt / 2);
  EXPECT_FLOAT_EQ(rb->velocity().y, -4 * dt / 2);
  const glm::vec2 after = rb->velocity();
  g.Frames(3);
  EXPECT_EQ(rb->velocity(), after) << "a force acts over one step, then is gone";
}

TEST(Rigidbody2D, ContinuousForceActsOnTheFirstOfSeveralStepsInAFrame) {
  // The second argument is the frame's length in seconds, here 0.05.
  TestGame g(1, 3.0f / 60.0f);  // three fixed steps a frame
  g.LoadSceneJson(kFloatingBox);
  Rigidbody2D* rb = Body(g, "Box");
  g.Frames(1);
  rb->AddForce({6, 0});
  g.Frames(1);
  // One step's worth is 6 / 60 / 2 = 0.05. A force kept for the whole frame would give three times
  // that, 0.15.
  EXPECT_FLOAT_EQ(rb->velocity().x, 6 * g.engine().time().fixedDeltaTime / 2);
}

TEST(Rigidbody2D, ImpulseChangesVelocityAtOnce) {
  TestGame g;
  g.LoadSceneJson(kFloatingBox);
  Rigidbody2D* rb = Body(g, "Box");
  // An impulse is divided by the mass alone, with no step length in it: (3, 1) / 2 = (1.5, 0.5).
  // The checks run before any frame does.
  rb->AddForce({3, 1}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(rb->velocity().x, 1.5f);
  EXPECT_FLOAT_EQ(rb->velocity().y, 0.5f);
  g.Frames(2);
  EXPECT_FLOAT_EQ(rb->velocity().x, 1.5f) << "no gravity, no drag: the velocity stays";
}

TEST(Rigidbody2D, AngularVelocityIsInDegreesCounterClockwise) {
  TestGame g;
  g.LoadSceneJson(kFloatingBox);
  Rigidbody2D* rb = Body(g, "Box");
  engine::Transform& t = g.Find("Box")->transform();
  rb->SetAngularVelocity(90);
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3);
  // The scene sets angularDrag to 0, so the spin stays at 90 degrees a second and the body has
  // turned by 90 after 60 steps.
  g.Frames(60);  // one second
  EXPECT_NEAR(t.rotation(), 90, 1e-2);
  EXPECT_NEAR(rb->rotation(), 90, 1e-2);

  rb->SetAngularVelocity(0);
  rb->AddTorque(1, ForceMode2D::Impulse);  // counter-clockwise
  EXPECT_GT(rb->angularVelocity(), 0);
  // Twice the first impulse and opposite to it, so it cancels that spin and leaves an equal one
  // the other way.
  rb->AddTorque(-2, ForceMode2D::Impulse);
  EXPECT_LT(rb->angularVelocity(), 0);
  const float before = t.rotation();
  g.Frames(10);
  EXPECT_LT(t.rotation(), before) << "negative angular velocity turns clockwise";

  // A push on the right side, upwards, turns it counter-clockwise.
  rb->SetAngularVelocity(0);
  // The arm (0.5, 0) and the push (0, 1) give a torque of 0.5 * 1 - 0 * 0 = 0.5, and positive is
  // counter-clockwise.
  rb->AddForceAtPosition({0, 1}, rb->position() + glm::vec2{0.5f, 0}, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 0);
}

TEST(Rigidbody2D, TransformFollowsTheBody) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Ball","position":[1,4,7],"components":[{"type":"CircleCollider2D"},{"type":"Rigidbody2D"}]},
    {"name":"Holder","position":[1,1],"rotation":90,"children":[
      {"name":"Crate","position":[2,0],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]}]}]})");
  Rigidbody2D* ball = Body(g, "Ball");
  Rigidbody2D* crate = Body(g, "Holder/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->position().x, 1, 1e-5);  // the holder turns (2, 0) to (0, 2)
  EXPECT_NEAR(crate->position().y, 3, 1e-5);
  ball->SetAngularVelocity(45);
  // Half a second of free fall is a drop of about 1.25, which takes the ball from 4 and the crate
  // from 3 well below the limits checked here.
  g.Frames(30);
  const engine::Transform& bt = g.Find("Ball")->transform();
  EXPECT_LT(bt.position().y, 3.5f);
  // The ball has no parent, so its transform must match the body exactly. The crate's place passes
  // through the holder's rotation and is compared with a tolerance.
  EXPECT_EQ(bt.position().x, ball->position().x);
  EXPECT_EQ(bt.position().y, ball->position().y);
  EXPECT_EQ(bt.position().z, 7) << "depth is the game's, not the physics'";
  EXPECT_FLOAT_EQ(bt.rotation(), ball->rotation());
  const engine::Transform& ct = g.Find("Holder/Crate")->transform();
  EXPECT_NEAR(ct.position().x, crate->position().x, 1e-5);
  EXPECT_NEAR(ct.position().y, crate->position().y, 1e-5);
  EXPECT_LT(ct.position().y, 2.5f);
}

TEST(Rigidbody2D, TransformMovedByCodeTeleportsTheBodyKeepingItsVelocity) {
  TestGame g;
  g.LoadSceneJson(kBallOverFloor);
  Rigidbody2D* ball = Body(g, "Ball");
  // After 20 steps the ball falls at about 3.27 a second and has dropped less than 0.6, so it has
  // not reached the floor and its velocity is still that of free fall.
  g.Frames(20);
  const glm::vec2 v = ball->velocity();
  ASSERT_LT(v.y, -1);
  g.Find("Ball")->transform().SetPosition({5, 10, 0});
  g.Frames(1);
  EXPECT_NEAR(ball->position().x, 5, 1e-5);
  // Gravity is added to the velocity before the position moves. With v.y at -3.27 the step makes
  // it about -3.43, and the ball goes from 10 to about 9.943.
  EXPECT_NEAR(ball->position().y, 10 + (v.y - 9.81f / 60) / 60, 1e-4);
  EXPECT_NEAR(ball->velocity().y, v.y - 9.81f / 60, 1e-4);
}

TEST(Rigidbody2D, MassComesFromDensitiesUnlessAuthored) {
  struct Case {
    const char* components;
    float mass;
  };
  // Mass is area times density, summed over the colliders, with density 1 when none is given: 2 *
  // 1 * 3 = 6 for the first box, pi * 0.25 for the circle, 1 + 2 = 3 for the pair. An authored
  // mass of 5 replaces the computed 6.
  const Case cases[] = {
      {R"({"type":"BoxCollider2D","size":[2,1],"density":3},{"type":"Rigidbody2D"})", 6},
      {R"({"type":"CircleCollider2D","radius":0.5},{"type":"Rigidbody2D"})", 3.14159265f / 4},
      {R"({"type":"BoxCollider2D","size":[2,1],"density":3},{"type":"Rigidbody2D","mass":5})", 5},
      {R"({"type":"BoxCollider2D"},{"type":"BoxCollider2D","offset":[3,0],"density":2},{"type":"Rigidbody2D"})", 3},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.LoadSceneJson(std::string(R"({"objects":[{"name":"B","scale":1,"components":[)") + c.components + "]}]}");
    EXPECT_NEAR(Body(g, "B")->mass(), c.mass, 1e-5) << c.components;
  }
  // The transform's scale makes the shape, and so the mass, bigger.
  TestGame g;
  // The unit box becomes 2 by 3, so its mass is 6 at density 1.
  g.LoadSceneJson(
      R"({"objects":[{"name":"B","scale":[2,3],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]}]})");
  EXPECT_NEAR(Body(g, "B")->mass(), 6, 1e-5);
  Body(g, "B")->SetMass(1.5f);
  EXPECT_FLOAT_EQ(Body(g, "B")->mass(), 1.5f);
}

TEST(Rigidbody2D, SmallShapeFarFromItsBodyStillTurns) {
  // Box2D alone loses this inertia to rounding and aborts on it.
  TestGame g;
  // The mass is about 0.00785, so the inertia about the body's origin is near 3.1 million, while
  // the part about the circle's own centre is only about 0.00001. A float of that size has steps
  // of 0.25, so subtracting one large term from the other cannot keep the small part.
  g.LoadSceneJson(R"({"objects":[{"name":"B","components":[
    {"type":"CircleCollider2D","radius":0.05,"offset":[20000,0]},{"type":"Rigidbody2D","gravityScale":0}]}]})");
  Rigidbody2D* rb = Body(g, "B");
  ASSERT_TRUE(rb->hasBody());
  EXPECT_GT(rb->mass(), 0);
  rb->AddTorque(1, ForceMode2D::Impulse);
  g.Frames(2);
  EXPECT_TRUE(std::isfinite(rb->rotation()));
}

TEST(Rigidbody2D, DeactivatedObjectStopsColliding) {
  TestGame g;
  g.LoadSceneJson(kBallOverFloor);
  auto* log = g.Find("Ball")->AddComponent<ContactLog>();
  // The ball needs a little over half a second to reach the floor, and the rest of the 90 frames
  // lets it settle. A count of exactly one enter also shows that it does not lose and regain
  // contact meanwhile.
  g.Frames(90);
  ASSERT_EQ(log->Count("enter:Floor"), 1);
  const float resting = g.Find("Ball")->transform().position().y;
  EXPECT_NEAR(resting, 0.5f, 0.02f);

  g.Find("Floor")->SetActive(false);
  // Half a second of falling takes the ball from 0.5 to about -0.75, past the limit of -0.5 and
  // into where the floor was.
  g.Frames(30);
  EXPECT_EQ(log->Count("exit:Floor"), 1);
  EXPECT_LT(g.Find("Ball")->transform().position().y, -0.5f) << "the ball falls through the floor that is gone";

  // A deactivated body stays where it is and carries on from there.
  engine::GameObject* ball = g.Find("Ball");
  ball->SetActive(false);
  const glm::vec3 frozen = ball->transform().position();
  g.Frames(10);
  EXPECT_EQ(ball->transform().position(), frozen);
  ball->SetActive(true);
  g.Frames(5);
  EXPECT_LT(ball->transform().position().y, frozen.y);
}

TEST(Rigidbody2D, DisabledComponentOrUnsimulatedBodyDoesNotMove) {
  TestGame g;
  // Two separate switches keep a body still: the component's enabled flag and the body's own
  // simulated flag. Both are turned on later in the running game, and the objects must then start
  // to fall.
  g.LoadSceneJson(R"({"objects":[
    {"name":"Off","position":[0,5],"components":[{"type":"CircleCollider2D"},{"type":"Rigidbody2D","enabled":false}]},
    {"name":"Idle","position":[3,5],"components":[{"type":"CircleCollider2D"},{"type":"Rigidbody2D","simulated":false}]}]})");
  g.Frames(20);
  EXPECT_EQ(g.Find("Off")->transform().position().y, 5);
  EXPECT_EQ(g.Find("Idle")->transform().position().y, 5);
  Body(g, "Idle")->SetSimulated(true);
  Body(g, "Off")->SetEnabled(true);
  g.Frames(20);
  EXPECT_LT(g.Find("Off")->transform().position().y, 5);
  EXPECT_LT(g.Find("Idle")->transform().position().y, 5);
}

TEST(Rigidbody2D, KinematicBodyMovedByCodeCarriesWhatRestsOnIt) {
  TestGame g;
  // The platform's top is at 0.25 and the crate's half height is 0.5, so at 0.75 the crate starts
  // just touching it. Friction of 1 on both lets the platform drag the crate along.
  g.LoadSceneJson(R"({"objects":[
    {"name":"Platform","components":[{"type":"BoxCollider2D","size":[6,0.5],"friction":1},
      {"type":"Rigidbody2D","bodyType":"Kinematic"}]},
    {"name":"Crate","position":[0,0.75],"components":[{"type":"BoxCollider2D","friction":1},{"type":"Rigidbody2D"}]}]})");
  g.Frames(30);
  engine::Transform& platform = g.Find("Platform")->transform();
  float x = 0;
  for (int i = 0; i < 60; ++i) {
    // At 0.02 a frame the platform moves 1.2 units a second and ends at 1.2. The crate has to pass
    // 0.9, which allows for some slip at the start.
    x += 0.02f;
    platform.SetPosition({x, 0, 0});
    g.Frames(1);
    // Compared exactly: if the body's computed position were written back over the transform,
    // rounding could leave it slightly off the value set by code.
    ASSERT_EQ(platform.position().x, x) << "the platform ends each step exactly where the code put it";
  }
  EXPECT_GT(g.Find("Crate")->transform().position().x, 0.9f) << "the crate rode along";
  EXPECT_NEAR(g.Find("Crate")->transform().position().y, 0.75f, 0.05f);
  EXPECT_EQ(Body(g, "Platform")->velocity(), glm::vec2(0, 0)) << "following leaves no velocity behind";

  // Far moves teleport: no sweeping through the level.
  platform.SetPosition({50, 0, 0});
  g.Frames(1);
  EXPECT_EQ(Body(g, "Platform")->position().x, 50);
}

TEST(Rigidbody2D, MovePositionReachesTheTargetInOneStep) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"K","components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D","bodyType":"Kinematic"}]},
    {"name":"D","position":[0,10],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D","gravityScale":0}]}]})");
  Rigidbody2D* k = Body(g, "K");
  k->MovePosition({0.5f, 0.25f});
  k->MoveRotation(30);
  EXPECT_EQ(k->position(), glm::vec2(0, 0)) << "the move happens in the step";
  g.Frames(1);
  // A kinematic body must land on the target exactly, while the dynamic one below is allowed a
  // small error.
  EXPECT_EQ(k->position(), glm::vec2(0.5f, 0.25f));
  EXPECT_EQ(g.Find("K")->transform().position(), glm::vec3(0.5f, 0.25f, 0));
  EXPECT_FLOAT_EQ(g.Find("K")->transform().rotation(), 30);
  Rigidbody2D* d = Body(g, "D");
  // A dynamic body has to cover the whole way too, from (0, 10) to (4, 4), about 7.2 units in a
  // single step.
  d->MovePosition({4, 4});
  g.Frames(1);
  EXPECT_NEAR(d->position().x, 4, 1e-5);
  EXPECT_NEAR(g.Find("D")->transform().position().y, 4, 1e-5);
}

TEST(Rigidbody2D, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  TestGame g;
  g.LoadSceneJson(kFloatingBox);
  Rigidbody2D* rb = Body(g, "Box");
  glm::vec2 p;
  float degrees = -1;
  // The call works before the first step, when there is no earlier pose to blend with, and gives
  // the loaded one.
  ASSERT_TRUE(rb->InterpolatedPose(0.5f, p, degrees));
  EXPECT_EQ(p, glm::vec2(0, 0));
  rb->SetVelocity({60, 0});  // one unit a step
  rb->SetAngularVelocity(600);
  g.Frames(1);
  // The step took x from 0 to 1 and the angle from 0 to 600 / 60 = 10 degrees, so halfway is 0.5
  // and 5. A factor of 1 gives the newest pose.
  ASSERT_TRUE(rb->InterpolatedPose(0.5f, p, degrees));
  EXPECT_NEAR(p.x, 0.5f, 1e-5);
  EXPECT_NEAR(degrees, 5, 1e-3);
  rb->InterpolatedPose(1, p, degrees);
  EXPECT_NEAR(p.x, 1, 1e-5);
  // Moved by code since: drawn where the code put it.
  g.Find("Box")->transform().SetPosition({-3, 2, 0});
  rb->InterpolatedPose(0.5f, p, degrees);
  EXPECT_EQ(p, glm::vec2(-3, 2));
}

TEST(Rigidbody2D, UnusableNumbersAreLoggedNotSimulated) {
  TestGame g;
  // The values fail at different stages. 1e30 fits in a float but is too far out for a body, so
  // none is made; a drag of -1 is refused by the component; 1e39 is beyond what a float can hold
  // and is reported with its path in the scene.
  g.LoadSceneJson(R"({"objects":[
    {"name":"Far","position":[1e30,0],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
    {"name":"Odd","components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D","drag":-1,"gravityScale":1e39}]}]})");
  EXPECT_EQ(g.LogCount("Rigidbody2D on 'Far'"), 1);
  EXPECT_FALSE(Body(g, "Far")->hasBody());
  EXPECT_EQ(g.LogCount("Rigidbody2D on 'Odd': drag"), 1);
  EXPECT_EQ(g.LogCount("test scene: /objects/1/components/1/gravityScale: number 1e+39 is out of range"), 1);
  Rigidbody2D* odd = Body(g, "Odd");
  odd->SetVelocity({NAN, 0});
  odd->AddForce({INFINITY, 0});
  // This usable impulse comes after the bad velocity and force. If either had been taken in, x
  // could not end up finite and above 0.
  odd->AddForce({1, 0}, ForceMode2D::Impulse);
  g.Frames(30);
  EXPECT_TRUE(std::isfinite(odd->position().x));
  EXPECT_GT(odd->position().x, 0);
  EXPECT_LT(odd->position().y, 0) << "gravity kept its default scale";
  // Moving the body out of range is refused once, and it carries on.
  g.Find("Odd")->transform().SetPosition({NAN, 0, 0});
  g.Frames(3);
  EXPECT_EQ(g.LogCount("Rigidbody2D on 'Odd': moved to"), 1);
  EXPECT_TRUE(std::isfinite(odd->position().x));
}

TEST(Rigidbody2D, CopiesKeepTheirSettingsAndGetTheirOwnBody) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Ball","position":[0,3],"components":[{"type":"CircleCollider2D"},
    {"type":"Rigidbody2D","gravityScale":0,"mass":4,"freezeRotation":true}]}]})");
  // The copy is placed 5 units from the original, so the two circles do not touch and a move of
  // one can't come from the other.
  engine::GameObject* copy = g.engine().Instantiate(g.Find("Ball"), glm::vec3{5, 3, 0}, 0);
  auto* rb = copy->GetComponent<Rigidbody2D>();
  // Checked before any frame has run: the copy has its body as soon as Instantiate returns.
  ASSERT_TRUE(rb->hasBody());
  EXPECT_EQ(rb->gravityScale(), 0);
  EXPECT_FLOAT_EQ(rb->mass(), 4);
  EXPECT_TRUE(rb->freezeRotation());
  rb->SetVelocity({1, 0});
  g.Frames(60);
  EXPECT_NEAR(copy->transform().position().x, 6, 1e-3);
  EXPECT_EQ(g.Find("Ball")->transform().position().x, 0);
}

}  // namespace
