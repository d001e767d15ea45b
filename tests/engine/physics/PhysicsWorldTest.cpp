/*
 * Runs small JSON scenes through the physics world and checks what game code sees of it: contact
 * callbacks and their contents, changes made from inside handlers, writes to sleeping bodies, and
 * repeatable results. Most tests load a scene, attach a listener before the first step so that no
 * contact is missed, run a number of frames and then look. A frame advances physics by 1/60 of a
 * second, so 60 frames are one second. The tests about sleep compare the engine's transforms with
 * the b2Body underneath, reached through BodyOf.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ContactLog.h"
#include "engine/core/Angles.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestGame.h"

namespace {

using engine::Collision2D;
using engine::Rigidbody2D;
using physics_test::ContactLog;
using testing_support::TestGame;

// The box is 1 high and centred at -0.5, so its top is at y = 0. The ball's lowest point starts at
// 4 - 0.5 = 3.5, which is the height it falls. That takes about 0.85 seconds, or 51 frames, well
// inside the 120 the tests run.
constexpr const char* kBallOverBox = R"({"objects":[
  {"name":"Box","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[4,1]}]},
  {"name":"Ball","position":[0,4],"components":[{"type":"CircleCollider2D","radius":0.5},{"type":"Rigidbody2D"}]}]})";

TEST(PhysicsWorld, RelativeVelocityIsTheSpeedAtImpact) {
  TestGame g;
  g.LoadSceneJson(kBallOverBox);
  auto* ballLog = g.Find("Ball")->AddComponent<ContactLog>();
  auto* boxLog = g.Find("Box")->AddComponent<ContactLog>();
  g.Frames(120);
  ASSERT_EQ(ballLog->enters.size(), 1u);
  ASSERT_EQ(boxLog->enters.size(), 1u);
  // Fallen 3.5 units: v = sqrt(2 g h), give or take the one step in which it hit.
  const float speed = std::sqrt(2 * 9.81f * 3.5f);
  // The speed comes to about 8.29 and one step of gravity adds about 0.16, which is the error
  // allowed for hitting partway through a step.
  const float step = 9.81f / 60;
  // Seen from the ball: the box's velocity (none) minus its own (downwards).
  EXPECT_NEAR(ballLog->enters[0].relativeVelocity.y, speed, step);
  EXPECT_NEAR(ballLog->enters[0].relativeVelocity.x, 0, 1e-5);
  // Compared exactly: both sides must get the same vector with the sign turned, not two separate
  // measurements.
  EXPECT_EQ(boxLog->enters[0].relativeVelocity, -ballLog->enters[0].relativeVelocity);
}

TEST(PhysicsWorld, CollisionIsSeenFromEachSide) {
  TestGame g;
  g.LoadSceneJson(kBallOverBox);
  auto* ballLog = g.Find("Ball")->AddComponent<ContactLog>();
  auto* boxLog = g.Find("Box")->AddComponent<ContactLog>();
  g.Frames(120);
  ASSERT_EQ(ballLog->enters.size(), 1u);
  ASSERT_EQ(boxLog->enters.size(), 1u);
  const Collision2D& onBall = ballLog->enters[0];
  const Collision2D& onBox = boxLog->enters[0];
  auto* ballShape = g.Find("Ball")->GetComponent<engine::Collider2D>();
  auto* boxShape = g.Find("Box")->GetComponent<engine::Collider2D>();
  auto* ballBody = g.Find("Ball")->GetComponent<Rigidbody2D>();
  // The fields are named from the receiver's point of view: collider, rigidbody and gameObject
  // belong to the object it hit, while otherCollider and otherRigidbody are its own.
  EXPECT_EQ(onBall.collider, boxShape);
  EXPECT_EQ(onBall.otherCollider, ballShape);
  // The box has a collider but no Rigidbody2D, so a handler has to expect null here.
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_EQ(onBall.otherRigidbody, ballBody);
  EXPECT_EQ(onBall.gameObject, g.Find("Box"));
  EXPECT_EQ(onBox.collider, ballShape);
  EXPECT_EQ(onBox.rigidbody, ballBody);
  EXPECT_EQ(onBox.gameObject, g.Find("Ball"));
  // A circle on a flat face touches at a single point.
  ASSERT_EQ(onBall.contactCount, 1);
  ASSERT_EQ(onBall.contacts.size(), 1u);
  EXPECT_NEAR(onBall.contacts[0].normal.y, 1, 1e-5) << "away from the box, towards the ball";
  EXPECT_NEAR(onBox.contacts[0].normal.y, -1, 1e-5);
  // The box's top face is at y = 0; the tolerance leaves room for the ball sinking in or stopping
  // a little short.
  EXPECT_NEAR(onBall.contacts[0].point.y, 0, 0.1f);
  EXPECT_LE(onBall.contacts[0].separation, 0.01f);
}

TEST(PhysicsWorld, StayIsReportedEachStepWhileTouchingThenExit) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Box","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[4,1]}]},
    {"name":"Ball","position":[0,0.6],"components":[{"type":"CircleCollider2D","radius":0.5},{"type":"Rigidbody2D"}]}]})");
  // The ball starts 0.1 above the box and needs about 9 frames to reach it, so 15 frames leave a
  // few steps of resting contact to count.
  auto* log = g.Find("Ball")->AddComponent<ContactLog>();
  g.Frames(15);
  ASSERT_EQ(log->Count("enter:Box"), 1);
  const auto enter = std::find(log->events.begin(), log->events.end(), "enter:Box") - log->events.begin();
  const int staysBefore = log->Count("stay:Box");
  EXPECT_GT(staysBefore, 0);
  // Every step after the one it began in has a stay, and none comes before the enter.
  for (long i = 0; i < enter; ++i) EXPECT_NE(log->events[size_t(i)], "stay:Box");
  g.Frames(5);
  // Five more steps give exactly five more stays: one per step, neither skipped nor doubled.
  EXPECT_EQ(log->Count("stay:Box"), staysBefore + 5);
  EXPECT_FALSE(log->stays.back().contacts.empty());

  // Thrown up at 10, the ball is in the air for about two seconds, so it cannot land again in the
  // 15 frames that follow.
  g.Find("Ball")->GetComponent<Rigidbody2D>()->SetVelocity({0, 10});
  g.Frames(10);
  EXPECT_EQ(log->Count("exit:Box"), 1);
  // By the time of the exit the shapes no longer touch, so there are no points to report; handlers
  // must not index into contacts here.
  EXPECT_TRUE(log->exits[0].contacts.empty());
  const int stays = log->Count("stay:Box");
  g.Frames(5);
  EXPECT_EQ(log->Count("stay:Box"), stays) << "no stay once apart";
}

TEST(PhysicsWorld, TriggersReportEnterAndExit) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Zone","components":[{"type":"BoxCollider2D","size":[2,2],"isTrigger":true}]},
    {"name":"Ball","position":[0,3],"components":[{"type":"CircleCollider2D","radius":0.25},{"type":"Rigidbody2D"}]}]})");
  auto* ballLog = g.Find("Ball")->AddComponent<ContactLog>();
  auto* zoneLog = g.Find("Zone")->AddComponent<ContactLog>();
  g.Frames(120);
  // Comparing the whole list also shows that a trigger causes no ordinary collision events and
  // that each crossing is told once.
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"trigger-enter:Zone", "trigger-exit:Zone"}));
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger-enter:Ball", "trigger-exit:Ball"}));
  EXPECT_LT(g.Find("Ball")->transform().position().y, -2) << "a trigger stops nothing";
}

// On its first hit, destroys what it hit, drops a new ball, and switches itself off.
class Wrecker : public engine::Component {
 public:
  int hits = 0;
  // Does in one callback the things most likely to upset a delivery in progress: the bodies
  // involved go away, new ones appear, and the receiver itself is switched off while other
  // contacts may still be waiting.
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++hits;
    engine::Destroy(c.gameObject);
    engine::GameObject* fresh = gameObject().scene()->CreateObject("Fresh");
    fresh->transform().SetPosition(transform().position() + glm::vec3{0, 2, 0});
    fresh->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);  // takes effect at the next step
    fresh->AddComponent<Rigidbody2D>();
    // From this side otherRigidbody is the wrecker's own body, and it is written to just before
    // the object is switched off.
    c.otherRigidbody->SetVelocity({0, 5});
    // Further contacts of this ball from the same step must not reach it any more, which is what
    // keeps hits at 1.
    gameObject().SetActive(false);
  }
};

TEST(PhysicsWorld, HandlersMayCreateDestroyAndDisableBodies) {
  TestGame g;
  std::string objects;
  // Blocks 0.5 wide stand 0.6 apart, so neighbours do not touch and each ball has its own block
  // below it. Each ball starts 0.1 higher than the one before, from 1 up to 2.1, which spreads the
  // hits over several steps.
  for (int i = 0; i < 12; ++i) {
    const std::string x = std::to_string(i * 0.6f - 3.3f);
    objects += R"({"name":"Block)" + std::to_string(i) + R"(","position":[)" + x +
               R"(,0],"components":[{"type":"BoxCollider2D","size":[0.5,0.5]},{"type":"Rigidbody2D"}]},)";
    objects += R"({"name":"Ball)" + std::to_string(i) + R"(","position":[)" + x + "," + std::to_string(1 + i * 0.1f) +
               R"(],"components":[{"type":"CircleCollider2D","radius":0.2},{"type":"Rigidbody2D"}]},)";
  }
  objects += R"({"name":"Floor","position":[0,-1],"components":[{"type":"BoxCollider2D","size":[20,1]}]})";
  g.LoadSceneJson(R"({"objects":[)" + objects + "]}");
  std::vector<Wrecker*> wreckers;
  for (int i = 0; i < 12; ++i) wreckers.push_back(g.Find("Ball" + std::to_string(i))->AddComponent<Wrecker>());
  auto* floorLog = g.Find("Floor")->AddComponent<ContactLog>();
  g.Frames(180);
  for (Wrecker* w : wreckers) EXPECT_EQ(w->hits, 1) << "switched off after the first";
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g.Find("Block" + std::to_string(i)), nullptr);
  // The switched-off wreckers still exist but are not found, and the blocks are gone.
  EXPECT_EQ(g.scene().FindObjectsOfType<engine::Collider2D>().size(), 13u) << "the floor and twelve fresh balls";
  // At least twelve, not exactly: the new balls share one name, and one that bounces enters again.
  EXPECT_GE(floorLog->Count("enter:Fresh"), 12);
}

// Destroys its own object when a contact begins: the other side must not hear of it.
class SelfDestruct : public engine::Component {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { engine::Destroy(&gameObject()); }
};

TEST(PhysicsWorld, EventsOfCollidersDestroyedMeanwhileAreSkipped) {
  TestGame g;
  g.LoadSceneJson(kBallOverBox);
  g.Find("Ball")->AddComponent<SelfDestruct>();
  auto* boxLog = g.Find("Box")->AddComponent<ContactLog>();
  g.Frames(120);
  EXPECT_EQ(g.Find("Ball"), nullptr);
  // The box may have heard the enter before the ball's handler ran, but nothing after:
  // no stay, and no exit when the destroyed body went.
  EXPECT_LE(boxLog->events.size(), 1u);
  EXPECT_EQ(boxLog->Count("exit:Ball"), 0);

  // Destroyed between the step and the delivery: skipped as well.
  TestGame h;
  h.LoadSceneJson(kBallOverBox);
  auto* log = h.Find("Box")->AddComponent<ContactLog>();
  // The step and the delivery are called by hand from here on, which opens a gap between them
  // where the ball can be destroyed.
  engine::PhysicsWorld* world = h.scene().physics();
  // Stops early if an event does get through, since the test has then failed anyway.
  for (int i = 0; i < 120 && log->events.empty(); ++i) {
    world->Step(1.0f / 60);
    // IsTouching is already true after the step that found the contact, while its enter event
    // still waits for DeliverContacts. Destroying the ball now leaves that event with a collider
    // that is gone. On later rounds Find returns null, hence the check on ball.
    if (engine::GameObject* ball = h.Find("Ball"); ball && ball->GetComponent<engine::Collider2D>()->IsTouching(
                                                               *h.Find("Box")->GetComponent<engine::Collider2D>()))
      engine::Destroy(ball);
    world->DeliverContacts();
  }
  EXPECT_TRUE(log->events.empty());
}

// Builds a heap of 30 turned bodies in a new game, runs it and returns x, y and rotation of each
// in order of index. Nothing is carried over between calls, so two runs can differ only through
// the simulation itself.
std::vector<float> RunPile(int frames) {
  TestGame g;
  std::string objects = R"({"name":"Floor","position":[0,-1],"components":[{"type":"BoxCollider2D","size":[30,1]}]})";
  for (int i = 0; i < 30; ++i) {
    // Every third body is a circle and the rest are boxes, so the pile has circle-circle,
    // circle-box and box-box pairs to work with.
    const bool ball = i % 3 == 0;
    // Six columns, with odd bodies shifted by 0.3 and each body 0.7 higher than the last. Body 7
    // is in column 1: x = 0.9 - 2.5 + 0.3 = -1.3, y = 0.5 + 4.9 = 5.4, turned by 91 degrees.
    objects += R"(,{"name":"P)" + std::to_string(i) + R"(","position":[)" +
               std::to_string((i % 6) * 0.9f - 2.5f + (i % 2) * 0.3f) + "," + std::to_string(0.5f + i * 0.7f) +
               R"(],"rotation":)" + std::to_string(i * 13) + R"(,"components":[)" +
               (ball ? R"({"type":"CircleCollider2D","radius":0.4})" : R"({"type":"BoxCollider2D","size":[0.8,0.6]})") +
               R"(,{"type":"Rigidbody2D"}]})";
  }
  g.LoadSceneJson(R"({"objects":[)" + objects + "]}");
  g.Frames(frames);
  std::vector<float> out;
  for (int i = 0; i < 30; ++i) {
    const engine::Transform& t = g.Find("P" + std::to_string(i))->transform();
    out.insert(out.end(), {t.position().x, t.position().y, t.rotation()});
  }
  return out;
}

TEST(PhysicsWorld, SameSceneAndFramesGiveBitIdenticalPositions) {
  const std::vector<float> first = RunPile(240);
  const std::vector<float> second = RunPile(240);
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, which is stricter than comparing floats: 0 and -0 would count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // Without this, a pile that never moved would pass the comparison above.
  EXPECT_NE(first, RunPile(120)) << "the pile did move";
}

TEST(PhysicsWorld, ObjectsKeptAcrossASceneLoadCarryOnInTheNewWorld) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Keeper","position":[0,3],"components":[
    {"type":"CircleCollider2D","radius":0.5},{"type":"Rigidbody2D"}]}]})");
  g.Find("Keeper")->dontDestroyOnLoad = true;
  g.Frames(10);
  // The new scene has no Keeper of its own, so the one found below must be the object carried
  // over.
  g.LoadSceneJson(R"({"objects":[
    {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]}]})");
  engine::GameObject* keeper = g.Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  // Checked before any frame has run: body and shape have to be in the new world as soon as the
  // load returns.
  EXPECT_TRUE(keeper->GetComponent<Rigidbody2D>()->hasBody());
  EXPECT_TRUE(keeper->GetComponent<engine::Collider2D>()->hasShape());
  // Ten frames of falling give 9.81 * 10 / 60, about 1.6 downwards. A body rebuilt without its
  // velocity would start from 0 and fail.
  EXPECT_LT(keeper->GetComponent<Rigidbody2D>()->velocity().y, -1) << "still falling as it was";
  auto* log = keeper->AddComponent<ContactLog>();
  g.Frames(120);
  EXPECT_EQ(log->Count("enter:Floor"), 1);
  // The floor's top is at y = 0, so the centre rests one radius above it.
  EXPECT_NEAR(keeper->transform().position().y, 0.5f, 0.02f);
}

// Boxes resting on a floor fall asleep within a second; "Held" has its body on a child of a
// plain object.
constexpr const char* kRestingBoxes = R"({"objects":[
  {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
  {"name":"A","position":[0,0.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
  {"name":"B","position":[3,0.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
  {"name":"Holder","position":[6,0],"children":[
    {"name":"Held","position":[0,0.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]}]}]})";

// Looks the body up again at each call, so no test holds a b2Body pointer across a step or a scene
// load. The object and its Rigidbody2D must exist, as neither is checked.
b2Body* BodyOf(TestGame& g, const std::string& name) { return g.Find(name)->GetComponent<Rigidbody2D>()->box2dBody(); }

// Returns the largest x among the corners of the body's first fixture, in the body's own space.
// The cast is unchecked, so that fixture has to be a polygon. It is half the width only for a box
// centred on the body; a unit box shifted right by 0.5 gives 1.
float HalfWidth(const b2Body* body) {
  const auto* shape = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
  float most = 0;
  for (int i = 0; i < shape->m_count; ++i) most = std::fmax(most, shape->m_vertices[i].x);
  return most;
}

// A body that sleeps is not looked at until something is written to it: every kind of write
// still reaches Box2D at the very next step, without a query in between.
TEST(PhysicsWorld, WritesToASleepingBodyTakeEffectAtTheNextStep) {
  // One way of writing to a sleeper: write does it through the engine's own interface, and seen
  // looks for the result in Box2D's body.
  struct Case {
    const char* what;
    std::function<void(TestGame&)> write;
    std::function<bool(TestGame&)> seen;
  };
  // The cases capture these helpers by reference, so they must stay in scope until the loop below
  // has finished.
  auto box = [](TestGame& g) { return g.Find("A")->GetComponent<engine::BoxCollider2D>(); };
  auto rb = [](TestGame& g) { return g.Find("A")->GetComponent<Rigidbody2D>(); };
  auto fixture = [](TestGame& g) { return BodyOf(g, "A")->GetFixtureList(); };
  const std::vector<Case> cases = {
      {"moved",
       [](TestGame& g) {
         // The x must arrive exactly, but y is already one step into its fall, about 0.003 below
         // 3, hence the looser bound on it.
         g.Find("A")->transform().SetPosition({1, 3, 0});
       },
       [](TestGame& g) { return BodyOf(g, "A")->GetPosition().x == 1 && BodyOf(g, "A")->GetPosition().y > 2.9f; }},
      {"turned", [](TestGame& g) { g.Find("A")->transform().SetRotation(90); },  // a square fits as it was
       [](TestGame& g) { return std::fabs(BodyOf(g, "A")->GetAngle() - 90 * engine::kDegToRad) < 1e-3f; }},
      {"its parent moved",
       [](TestGame& g) {
         // Nothing on Held itself is written. Its place is relative to Holder, so its world x has
         // to go from 6 to 8 all the same.
         g.Find("Holder")->transform().SetPosition({8, 0, 0});
       },
       [](TestGame& g) { return std::fabs(BodyOf(g, "Held")->GetPosition().x - 8) < 1e-4f; }},
      {"resized",
       [&](TestGame& g) {
         // A width of 2 puts the right edge at 1, where the default unit box has it at 0.5.
         box(g)->SetSize({2, 2});
       },
       [](TestGame& g) { return std::fabs(HalfWidth(BodyOf(g, "A")) - 1) < 1e-4f; }},
      {"scaled",
       [](TestGame& g) {
         // Here the collider's size is left alone and the shape has to be rebuilt from the
         // transform's scale: 0.5 * 2 = 1.
         g.Find("A")->transform().SetLocalScale({2, 2, 1});
       },
       [](TestGame& g) { return std::fabs(HalfWidth(BodyOf(g, "A")) - 1) < 1e-4f; }},
      {"shape moved",
       [&](TestGame& g) {
         // The box keeps its size; its right edge goes from 0.5 to 0.5 + 0.5 = 1.
         box(g)->SetOffset({0.5f, 0});
       },
       [](TestGame& g) { return std::fabs(HalfWidth(BodyOf(g, "A")) - 1) < 1e-4f; }},
      {"made a trigger", [&](TestGame& g) { box(g)->SetIsTrigger(true); },
       [&](TestGame& g) { return fixture(g)->IsSensor(); }},
      {"friction", [&](TestGame& g) { box(g)->SetFriction(0.9f); },
       [&](TestGame& g) { return fixture(g)->GetFriction() == 0.9f; }},
      {"bounciness", [&](TestGame& g) { box(g)->SetBounciness(0.5f); },
       [&](TestGame& g) { return fixture(g)->GetRestitution() == 0.5f; }},
      {"density", [&](TestGame& g) { box(g)->SetDensity(4); },
       [](TestGame& g) { return std::fabs(BodyOf(g, "A")->GetMass() - 4) < 1e-4f; }},
      {"mass", [&](TestGame& g) { rb(g)->SetMass(7); },
       [](TestGame& g) { return std::fabs(BodyOf(g, "A")->GetMass() - 7) < 1e-4f; }},
      {"gravity scale", [&](TestGame& g) { rb(g)->SetGravityScale(-1); },
       [](TestGame& g) { return BodyOf(g, "A")->GetGravityScale() == -1; }},
      {"drag", [&](TestGame& g) { rb(g)->SetDrag(2); },
       [](TestGame& g) { return BodyOf(g, "A")->GetLinearDamping() == 2; }},
      {"angular drag", [&](TestGame& g) { rb(g)->SetAngularDrag(3); },
       [](TestGame& g) { return BodyOf(g, "A")->GetAngularDamping() == 3; }},
      {"kinematic", [&](TestGame& g) { rb(g)->SetBodyType(engine::RigidbodyType2D::Kinematic); },
       [](TestGame& g) { return BodyOf(g, "A")->GetType() == b2_kinematicBody; }},
      {"rotation frozen", [&](TestGame& g) { rb(g)->SetFreezeRotation(true); },
       [](TestGame& g) { return BodyOf(g, "A")->IsFixedRotation(); }},
      {"bullet", [&](TestGame& g) { rb(g)->SetIsBullet(true); },
       [](TestGame& g) { return BodyOf(g, "A")->IsBullet(); }},
      {"not simulated", [&](TestGame& g) { rb(g)->SetSimulated(false); },
       [](TestGame& g) { return !BodyOf(g, "A")->IsEnabled(); }},
      {"moved by MovePosition",
       [&](TestGame& g) {
         // The target is reached in full within the one step, so x is compared exactly.
         rb(g)->MovePosition({-2, 0.5f});
       },
       [](TestGame& g) { return BodyOf(g, "A")->GetPosition().x == -2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    g.LoadSceneJson(kRestingBoxes);
    // Box2D lets a body sleep after half a second at rest, so 1.5 seconds is ample.
    g.Frames(90);
    // Without this the test could pass on bodies that are still awake and so prove nothing about
    // sleepers.
    for (const char* name : {"A", "B", "Held"}) ASSERT_FALSE(BodyOf(g, name)->IsAwake()) << name << " rests";
    c.write(g);
    // A single step: a write that is picked up one step late fails.
    g.Frames(1);
    EXPECT_TRUE(c.seen(g));
    // Guards against the easy way out of waking or refreshing all bodies whenever one is written
    // to.
    EXPECT_FALSE(BodyOf(g, "B")->IsAwake()) << "the other box sleeps on";
  }
}

// Every body's transform is where Box2D has it after each frame, through falls, sleep, a hit
// from a body that wakes the pile, pushes, a body switched off and on, code moving a sleeper,
// and a restart of the scene, which plays the same way again.
TEST(PhysicsWorld, TransformsFollowEveryBodyAsItWakesAndSleeps) {
  // The ball starts out not simulated, so it hangs at y = 6 and leaves the pile to fall asleep
  // undisturbed.
  std::string objects = R"({"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
    {"name":"Ball","position":[0.2,6],"components":[{"type":"CircleCollider2D","radius":0.4},
      {"type":"Rigidbody2D","simulated":false}]})";
  // Two rows of four unit boxes with gaps of 0.1 between columns. Box 5 is in column 1 of the
  // upper row: x = 1.1 - 1.6 = -0.5, y = 0.5 + 1 = 1.5.
  for (int i = 0; i < 8; ++i)
    objects += R"(,{"name":"P)" + std::to_string(i) + R"(","position":[)" + std::to_string((i % 4) * 1.1f - 1.6f) +
               "," + std::to_string(0.5f + (i / 4) * 1.0f) + R"(],"components":[{"type":"BoxCollider2D"},
                 {"type":"Rigidbody2D"}]})";
  const std::string scene = R"({"objects":[)" + objects + "]}";
  const std::vector<std::string> names = {"Ball", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"};
  // One game serves both runs, so the second also shows that loading the scene again leaves
  // nothing behind from the first.
  TestGame g;
  // ASSERTs leave the lambda, so the poses come out through a parameter.
  auto play = [&](std::vector<float>& poses) {
    g.LoadSceneJson(scene);
    int sleepers = 0;
    // Frames in a row each body has been asleep, in the order of names.
    std::vector<int> asleepFor(names.size(), 0);
    for (int frame = 0; frame < 420; ++frame) {
      // The events are spaced out so that the pile has time to settle in between: the ball drops
      // on it at 120, a box is kicked from below at 260, an upper box is off from 300 to 320, and
      // a lower one is moved away at 380.
      if (frame == 120) g.Find("Ball")->GetComponent<Rigidbody2D>()->SetSimulated(true);
      if (frame == 260) g.Find("P1")->GetComponent<Rigidbody2D>()->AddForce({0, 40}, engine::ForceMode2D::Impulse);
      if (frame == 300) g.Find("P6")->GetComponent<Rigidbody2D>()->SetEnabled(false);
      if (frame == 320) g.Find("P6")->GetComponent<Rigidbody2D>()->SetEnabled(true);
      if (frame == 380) g.Find("P0")->transform().SetPosition({-4, 0.5f, 0});
      g.Frames(1);
      for (size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        SCOPED_TRACE(name + " at frame " + std::to_string(frame));
        auto* rb = g.Find(name)->GetComponent<Rigidbody2D>();
        const b2Body* body = rb->box2dBody();
        // A body that is switched off has no pose to compare and adds none to the list. Both runs
        // skip the same frames, so their lists still line up.
        if (!body->IsEnabled()) continue;
        const engine::Transform& t = g.Find(name)->transform();
        // No tolerance: the transform has to hold the very number Box2D has, so a missed update
        // shows at once, however small the movement.
        ASSERT_EQ(t.position().x, body->GetPosition().x);
        ASSERT_EQ(t.position().y, body->GetPosition().y);
        // The angle goes through the same conversion the engine is expected to use, so exact
        // equality is fair here as well.
        ASSERT_EQ(t.rotation(), body->GetAngle() * engine::kRadToDeg);
        asleepFor[k] = body->IsAwake() ? 0 : asleepFor[k] + 1;
        // Its last move is drawn over the step after it fell asleep; from then on, where it rests.
        if (asleepFor[k] > 1) {
          ++sleepers;
          glm::vec2 drawn;
          float degrees = 0;
          // Asks for the pose halfway between two steps. A body at rest has the same pose at both
          // ends, so the result must be the transform itself.
          rb->InterpolatedPose(0.5f, drawn, degrees);
          ASSERT_EQ(drawn, glm::vec2(t.position().x, t.position().y)) << "a sleeper is drawn where it rests";
        }
        poses.insert(poses.end(), {t.position().x, t.position().y, t.rotation()});
      }
    }
    // If nothing slept, the check on drawn poses above would never have run.
    EXPECT_GT(sleepers, 0) << "the pile did sleep";
  };
  std::vector<float> first, again;
  play(first);
  play(again);
  ASSERT_EQ(first.size(), again.size());
  EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(float)), 0);
}

// Code that wakes a sleeper, or takes away what it rests on, is followed from the next step
// on, while another body stays awake (a kinematic spinner in the air) and the rest sleeps.
TEST(PhysicsWorld, BodiesWokenByCodeAreFollowedInAPileAsleep) {
  // Top stands on Low, while Aside is 8 units away and shares nothing with them but the floor.
  // Box2D does not pass waking on through static bodies, so Aside can sleep on when the stack is
  // disturbed.
  constexpr const char* kStackAndSpinner = R"({"objects":[
    {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
    {"name":"Low","position":[0,0.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
    {"name":"Top","position":[0,1.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
    {"name":"Aside","position":[8,0.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
    {"name":"Spinner","position":[-5,5],"components":[{"type":"BoxCollider2D"},
      {"type":"Rigidbody2D","bodyType":"Kinematic"}]}]})";
  struct Case {
    const char* what;
    std::function<void(TestGame&)> act;
    // False where the action merely wakes the body: it then stays put, and no movement is
    // demanded.
    bool topMoves;
  };
  auto top = [](TestGame& g) { return g.Find("Top")->GetComponent<Rigidbody2D>(); };
  const std::vector<Case> cases = {
      {"pushed",
       [&](TestGame& g) {
         top(g)->AddForce({200, 0});
       },
       true},
      {"pushed off its centre",
       [&](TestGame& g) {
         // The point is 0.4 above Top's centre at 1.5, so the push also makes it turn.
         top(g)->AddForceAtPosition({3, 0}, {0, 1.9f}, engine::ForceMode2D::Impulse);
       },
       true},
      {"twisted", [&](TestGame& g) { top(g)->AddTorque(2, engine::ForceMode2D::Impulse); }, true},
      {"given a speed",
       [&](TestGame& g) {
         top(g)->SetVelocity({3, 0});
       },
       true},
      {"given a spin", [&](TestGame& g) { top(g)->SetAngularVelocity(300); }, true},
      {"woken", [&](TestGame& g) { top(g)->WakeUp(); }, false},
      {"what it rests on destroyed", [](TestGame& g) { engine::Destroy(g.Find("Low")); }, true},
      {"what it rests on lost its shape",
       [](TestGame& g) { g.Find("Low")->GetComponent<engine::Collider2D>()->SetEnabled(false); }, true},
      {"the floor lost its shape",
       [](TestGame& g) { g.Find("Floor")->GetComponent<engine::Collider2D>()->SetEnabled(false); }, true},
  };
  const std::vector<std::string> names = {"Low", "Top", "Aside", "Spinner"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    g.LoadSceneJson(kStackAndSpinner);
    // A turning kinematic body does not fall asleep, so the world has a mix of awake and sleeping
    // bodies throughout.
    g.Find("Spinner")->GetComponent<Rigidbody2D>()->SetAngularVelocity(90);
    g.Frames(120);
    ASSERT_FALSE(BodyOf(g, "Top")->IsAwake()) << "the stack rests";
    // Taken as a copy before acting, because the transform goes on changing.
    const glm::vec3 rested = g.Find("Top")->transform().position();
    c.act(g);
    for (int frame = 0; frame < 60; ++frame) {
      g.Frames(1);
      // If the spinner slept, the case would no longer be about waking a sleeper beside an awake
      // body.
      ASSERT_TRUE(BodyOf(g, "Spinner")->IsAwake());
      for (const std::string& name : names) {
        engine::GameObject* o = g.Find(name);
        if (!o) continue;  // destroyed
        SCOPED_TRACE(name + " at frame " + std::to_string(frame));
        const b2Body* body = o->GetComponent<Rigidbody2D>()->box2dBody();
        const engine::Transform& t = o->transform();
        ASSERT_EQ(t.position().x, body->GetPosition().x);
        ASSERT_EQ(t.position().y, body->GetPosition().y);
        ASSERT_EQ(t.rotation(), body->GetAngle() * engine::kRadToDeg);
      }
    }
    // With the body merely woken nothing is claimed either way about its position.
    if (c.topMoves) {
      EXPECT_NE(g.Find("Top")->transform().position(), rested);
    }
    // Aside rests on the same floor, so in that one case it has to wake and fall too.
    if (std::string(c.what) != "the floor lost its shape") {
      EXPECT_FALSE(BodyOf(g, "Aside")->IsAwake()) << "the box aside sleeps on";
    }
  }
}

// A fast ball stopped by a bullet box atop a sleeping stack: Box2D's time-of-impact pass wakes
// the box and the one under it, and the next step's island wakes the bottom one through them,
// with no contact beginning then. Every transform stays where Box2D has it.
TEST(PhysicsWorld, ASleeperWokenThroughAFastHitIsFollowed) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[40,1]}]},
    {"name":"Low","position":[0,0.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
    {"name":"Mid","position":[0,1.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]},
    {"name":"Top","position":[0,2.5],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D","isBullet":true}]},
    {"name":"Ball","position":[-15,2.5],"components":[{"type":"CircleCollider2D","radius":0.1},
      {"type":"Rigidbody2D","gravityScale":0,"simulated":false}]}]})");
  // The ball is not simulated yet, so the stack can settle and fall asleep with nothing near it.
  g.Frames(150);
  for (const char* name : {"Low", "Mid", "Top"}) ASSERT_FALSE(BodyOf(g, name)->IsAwake()) << name << " rests";
  auto* ball = g.Find("Ball")->GetComponent<Rigidbody2D>();
  ball->SetSimulated(true);
  // The ball joins the world one step before it gets its speed. Having no gravity, it still hangs
  // at y = 2.5, level with Top.
  g.Frames(1);
  // At 110 the ball covers about 1.8 units a step, more than the box is wide, so stopping it takes
  // the time-of-impact pass. It has 14.4 units to go and arrives in the eighth step.
  ball->SetVelocity({110, 0});
  for (int frame = 0; frame < 60; ++frame) {
    g.Frames(1);
    for (const char* name : {"Low", "Mid", "Top", "Ball"}) {
      SCOPED_TRACE(std::string(name) + " at frame " + std::to_string(frame));
      const b2Body* body = BodyOf(g, name);
      const engine::Transform& t = g.Find(name)->transform();
      ASSERT_EQ(t.position().x, body->GetPosition().x);
      ASSERT_EQ(t.position().y, body->GetPosition().y);
      ASSERT_EQ(t.rotation(), body->GetAngle() * engine::kRadToDeg);
    }
  }
  // The stack stands exactly at x = 0, so any sideways movement of Low must have come down through
  // Mid.
  EXPECT_NE(g.Find("Low")->transform().position().x, 0) << "the hit reached the bottom box";
}

TEST(PhysicsWorld, GravityPullsDownAtTheStandardRate) {
  TestGame g;
  EXPECT_EQ(g.scene().physics()->gravity(), glm::vec2(0, -9.81f));
  g.LoadSceneJson(R"({"objects":[{"name":"B","components":[{"type":"CircleCollider2D"},{"type":"Rigidbody2D"}]}]})");
  // Nothing is in the way of the fall, so after one second the speed equals the gravity; the
  // tolerance is for rounding over 60 additions.
  g.Frames(60);
  EXPECT_NEAR(g.Find("B")->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 1e-3);
}

}  // namespace
