/*
 * Exercises box and circle colliders through real scenes: overlap queries, bounds, closest points,
 * attachment to bodies and contact messages. Scenes come from JSON, code then moves or changes
 * objects, and the tests look at the result either at once or after some frames. Queries and
 * bounds must reflect such changes without a step in between, while contacts need frames to run.
 * Overlap queries go through a throwaway probe circle, and contact messages are collected by a
 * ContactLog added to the objects of interest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactLog.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestGame.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::ContactFilter2D;
using engine::Rigidbody2D;
using physics_test::ContactLog;
using testing_support::TestGame;

// Builds a comma-separated run of scene objects named C0, C1 and so on, placed along the x axis
// from 0, for splicing into an "objects" array. A count of 0 gives an empty string.
std::string Circles(int count, float spacing) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    if (i) objects += ",";
    objects += R"({"name":"C)" + std::to_string(i) + R"(","position":[)" + std::to_string(i * spacing) +
               R"(,0],"components":[{"type":"CircleCollider2D","radius":0.5}]})";
  }
  return objects;
}

// A probe made, asked and thrown away in one go, as a blast does.
int Probe(TestGame& g, glm::vec2 at, float radius, std::vector<Collider2D*>& results,
          const ContactFilter2D& filter = ContactFilter2D::NoFilter()) {
  // The size of the results vector is the query's limit, so callers size it beforehand; the return
  // value says how many entries were written. No frame runs between creating the probe and asking
  // it, so the answer cannot depend on a physics step.
  engine::GameObject* probe = g.scene().CreateObject("Probe");
  probe->transform().SetPosition({at.x, at.y, 0});
  auto* circle = probe->AddComponent<CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetIsTrigger(true);
  circle->Refresh();
  const int n = circle->OverlapCollider(filter, results);
  engine::Destroy(probe);
  return n;
}

TEST(Collider2D, OverlapWritesAtMostTheBufferSize) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[)" + Circles(25, 0.1f) + "]}");  // all within reach of the probe
  std::vector<Collider2D*> results(20, nullptr);
  // The circles' centres run from x = 0 to 2.4, at most 1.2 from the probe's centre, so all 25
  // overlap its radius of 3 and the 20 entries are what limits the count.
  EXPECT_EQ(Probe(g, {1.2f, 0}, 3, results), 20);
  std::vector<Collider2D*> seen;
  for (Collider2D* c : results) {
    ASSERT_NE(c, nullptr);
    // The probe sits in the middle of its own query area and must not report itself.
    EXPECT_NE(c->gameObject().name(), "Probe");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0) << "each collider once";
    seen.push_back(c);
  }
  // An empty vector has room for nothing: the query returns 0 and does not grow it.
  std::vector<Collider2D*> none;
  EXPECT_EQ(Probe(g, {1.2f, 0}, 3, none), 0);
}

TEST(Collider2D, OverlapLeavesEntriesPastTheResultsAsTheyWere) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[)" + Circles(10, 2) + "]}");  // 2 apart: the probe reaches three
  // A made-up address that is compared but never dereferenced. Unlike null, it also shows up a
  // query that clears the unused tail.
  auto* sentinel = reinterpret_cast<Collider2D*>(std::uintptr_t(0x5e771e));
  std::vector<Collider2D*> results(20, sentinel);
  // Circles touch the probe up to 1.8 + 0.5 = 2.3 from x = 4. Those at 2, 4 and 6 are within that;
  // the next ones, at 0 and 8, are 4 away.
  ASSERT_EQ(Probe(g, {4, 0}, 1.8f, results), 3);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(results[size_t(i)]->gameObject().name());
  // Sorted because the test does not rely on the order in which a query lists colliders.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2", "C3"}));
  for (size_t i = 3; i < results.size(); ++i) EXPECT_EQ(results[i], sentinel) << "entry " << i;
}

TEST(Collider2D, OverlapSeesCollidersWhereCodeJustMovedThem) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Crate","position":[10,0],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D","gravityScale":0}]},
    {"name":"Wall","position":[-10,0],"components":[{"type":"BoxCollider2D"}]}]})");
  std::vector<Collider2D*> results(4, nullptr);
  // Both boxes start 10 away, so this first query finds nothing and the later hits can come only
  // from the moves. One box has a body and the other has none, which covers both kinds of
  // collider.
  EXPECT_EQ(Probe(g, {0, 0}, 1, results), 0);
  g.Find("Crate")->transform().SetPosition({0.5f, 0, 0});
  g.Find("Wall")->transform().SetPosition({-0.5f, 0, 0});
  EXPECT_EQ(Probe(g, {0, 0}, 1, results), 2) << "before any step";
}

TEST(Collider2D, OverlapFilterSelectsTriggersAndLayers) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Solid","layer":0,"components":[{"type":"BoxCollider2D"}]},
    {"name":"Sensor","layer":3,"components":[{"type":"BoxCollider2D","isTrigger":true}]},
    {"name":"Other","layer":5,"components":[{"type":"CircleCollider2D"}]}]})");
  struct Case {
    ContactFilter2D filter;
    int expected;
  };
  // A default filter leaves out triggers but accepts the layers used here, so it finds Solid and
  // Other.
  ContactFilter2D defaults;
  ContactFilter2D layers35 = ContactFilter2D::NoFilter();
  // The mask holds one bit per layer number. Starting from NoFilter keeps triggers in, so layers 3
  // and 5 give Sensor and Other.
  layers35.SetLayerMask((1 << 3) | (1 << 5));
  ContactFilter2D solidOnly;
  solidOnly.SetLayerMask(1 << 0);
  const Case cases[] = {{ContactFilter2D::NoFilter(), 3}, {defaults, 2}, {layers35, 2}, {solidOnly, 1}};
  for (const Case& c : cases) {
    std::vector<Collider2D*> results(8, nullptr);
    EXPECT_EQ(Probe(g, {0, 0}, 1, results, c.filter), c.expected)
        << "useTriggers " << c.filter.useTriggers << " mask " << c.filter.layerMask;
  }
}

TEST(Collider2D, BoundsAreRightBeforeAnyStepAndAfterCodeMovesTheObject) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Box","position":[1,2],"rotation":90,"scale":[2,1],"components":[
      {"type":"BoxCollider2D","size":[1,0.5],"offset":[0.25,0]},{"type":"Rigidbody2D","gravityScale":0}]},
    {"name":"Ball","position":[-3,0],"components":[{"type":"CircleCollider2D","radius":0.25}]}]})");
  auto* box = g.Find("Box")->GetComponent<BoxCollider2D>();
  // Local box 2 x 0.5 (scaled) centred at (0.5, 0), turned a quarter: 0.5 x 2 centred at (1, 2.5).
  engine::Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5);
  EXPECT_NEAR(b.center.y, 2.5f, 1e-5);
  EXPECT_NEAR(b.size.x, 0.5f, 1e-5);
  EXPECT_NEAR(b.size.y, 2, 1e-5);
  EXPECT_NEAR(b.extents.y, 1, 1e-5);
  EXPECT_NEAR(b.min.y, 1.5f, 1e-5);
  EXPECT_EQ(b.center.z, 0);

  g.Find("Box")->transform().SetPosition({10, 0, 0});
  g.Find("Box")->transform().SetRotation(0);
  b = box->bounds();
  // Without the turn, the offset 0.25 scaled by 2 lies along x: 10 + 0.5 = 10.5, and the width is
  // 1 x 2 = 2.
  EXPECT_NEAR(b.center.x, 10.5f, 1e-5);
  EXPECT_NEAR(b.size.x, 2, 1e-5);

  auto* ball = g.Find("Ball")->GetComponent<CircleCollider2D>();
  g.Find("Ball")->transform().SetPosition({0, 4, 0});
  EXPECT_NEAR(ball->bounds().center.y, 4, 1e-6);
  EXPECT_NEAR(ball->bounds().extents.x, 0.25f, 1e-6);
  // With gravityScale 0 nothing should move the box, so stepping the simulation has to leave the
  // bounds where code put them.
  g.Frames(3);
  EXPECT_NEAR(box->bounds().center.x, 10.5f, 1e-4);

  // No shape, no extent.
  ball->SetEnabled(false);
  EXPECT_EQ(ball->bounds().size, glm::vec3(0, 0, 0));
}

TEST(Collider2D, ClosestPointLiesOnTheShape) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Box","position":[0,0],"components":[{"type":"BoxCollider2D","size":[2,2]}]},
    {"name":"Ball","position":[5,0],"components":[{"type":"CircleCollider2D","radius":1}]}]})");
  auto* box = g.Find("Box")->GetComponent<BoxCollider2D>();
  auto* ball = g.Find("Ball")->GetComponent<CircleCollider2D>();
  struct Case {
    Collider2D* collider;
    glm::vec2 p, expected;
  };
  // A point outside lands on the outline: (3, 3) goes to the box's corner (1, 1), and (2, 0) to
  // the ball's left edge at 5 - 1 = 4. A point inside comes back unchanged.
  const Case cases[] = {
      {box, {3, 0}, {1, 0}},  {box, {3, 3}, {1, 1}},  {box, {0.5f, 0.25f}, {0.5f, 0.25f}},
      {ball, {5, 3}, {5, 1}}, {ball, {2, 0}, {4, 0}}, {ball, {5.2f, 0.1f}, {5.2f, 0.1f}},
  };
  for (const Case& c : cases) {
    const glm::vec2 q = c.collider->ClosestPoint(c.p);
    EXPECT_NEAR(q.x, c.expected.x, 1e-4) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(q.y, c.expected.y, 1e-4) << c.p.x << "," << c.p.y;
  }
  // The box reaches 1 from its centre on both axes, so 0.9 is inside and 1.1 outside.
  EXPECT_TRUE(box->OverlapPoint({0.9f, -0.9f}));
  EXPECT_FALSE(box->OverlapPoint({1.1f, 0}));
}

TEST(Collider2D, ColliderOnAChildBelongsToTheParentsBody) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
    {"name":"Cart","position":[0,3],"components":[{"type":"Rigidbody2D"}],"children":[
      {"name":"Wheel","position":[1,0],"components":[{"type":"CircleCollider2D","radius":0.5}]},
      {"name":"Body","position":[-1,0],"components":[{"type":"BoxCollider2D"}]}]}]})");
  auto* cart = g.Find("Cart")->GetComponent<Rigidbody2D>();
  auto* wheel = g.Find("Cart/Wheel")->GetComponent<CircleCollider2D>();
  EXPECT_EQ(wheel->attachedRigidbody(), cart);
  // The mass comes from the areas of the children's shapes: pi x 0.5 x 0.5 = pi/4 for the wheel
  // and 1 x 1 for the box. The cart itself has no collider.
  EXPECT_NEAR(cart->mass(), 3.14159265f / 4 + 1, 1e-4);
  // Logs sit on the body, on one child and on the floor, because each hears a landing differently:
  // the wheel hears its own contact, while the cart and the floor get one for each of the two
  // colliders.
  auto* cartLog = g.Find("Cart")->AddComponent<ContactLog>();
  auto* wheelLog = g.Find("Cart/Wheel")->AddComponent<ContactLog>();
  auto* floorLog = g.Find("Floor")->AddComponent<ContactLog>();
  g.Frames(120);
  EXPECT_NEAR(g.Find("Cart/Wheel")->transform().position().y, 0.5f, 0.05f) << "the child rides on the body";
  EXPECT_EQ(wheelLog->Count("enter:Floor"), 1);
  EXPECT_EQ(cartLog->Count("enter:Floor"), 2) << "the body's object hears both of its colliders";
  EXPECT_EQ(floorLog->Count("enter:Cart"), 2) << "the other object is the body's";
  ASSERT_FALSE(floorLog->enters.empty());
  EXPECT_EQ(floorLog->enters[0].rigidbody, cart);
}

TEST(Collider2D, RigidbodyAddedLaterTakesOverTheColliders) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Crate","position":[0,5],"components":[{"type":"BoxCollider2D"}]}]})");
  auto* box = g.Find("Crate")->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  g.Frames(5);
  EXPECT_EQ(g.Find("Crate")->transform().position().y, 5) << "a static collider stays";
  auto* rb = g.Find("Crate")->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  // The existing 1 x 1 box gives the new body its mass at once, before a frame has run.
  EXPECT_NEAR(rb->mass(), 1, 1e-5);
  g.Frames(5);
  EXPECT_LT(g.Find("Crate")->transform().position().y, 5);
  // Without its body the collider is static again.
  engine::Destroy(rb);
  // A frame passes after the body is destroyed before the collider is checked for being static
  // again.
  g.Frames(1);
  EXPECT_TRUE(box->hasShape());
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // Read after the body is gone and compared exactly: any remaining fall over the next five frames
  // would change it.
  const float y = g.Find("Crate")->transform().position().y;
  g.Frames(5);
  EXPECT_EQ(g.Find("Crate")->transform().position().y, y);
}

TEST(Collider2D, FieldsChangedByCodeApplyAtTheNextStepOrQuery) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
    {"name":"Ball","position":[0,0.5],"components":[{"type":"CircleCollider2D"},{"type":"Rigidbody2D"}]}]})");
  auto* ballShape = g.Find("Ball")->GetComponent<CircleCollider2D>();
  auto* log = g.Find("Ball")->AddComponent<ContactLog>();
  // The ball starts at rest height, its radius of 0.5 above the floor's top at y = 0, so it is in
  // contact before it grows.
  g.Frames(10);
  ballShape->SetRadius(1);
  // Width is twice the radius, 2 x 1 = 2, and the object's scale of 2 then makes it 4.
  EXPECT_NEAR(ballShape->bounds().size.x, 2, 1e-5);
  g.Find("Ball")->transform().SetLocalScale({2, 2, 1});
  EXPECT_NEAR(ballShape->bounds().size.x, 4, 1e-5) << "the scale applies to the shape";
  g.Frames(60);
  // The world radius is now 1 x 2 = 2, so the centre has to come to rest 2 above the floor's top
  // at y = 0.
  EXPECT_NEAR(g.Find("Ball")->transform().position().y, 2, 0.05f) << "pushed up by its new size";
  // A floor turned trigger lets the ball through, as a trigger.
  g.Find("Floor")->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  g.Frames(60);
  EXPECT_LT(g.Find("Ball")->transform().position().y, -2);
  EXPECT_GE(log->Count("trigger-enter:Floor"), 1);
}

TEST(Collider2D, UnusableShapesAreLoggedAndLeftOut) {
  struct Case {
    const char* component;
    const char* message;
  };
  // Each row pairs a component with a fragment of the message it must produce. The last offset is
  // a finite float, but so large that adding or subtracting half the box's width rounds back to
  // 3e38; the corners coincide in x and the polygon has no area.
  const Case cases[] = {
      {R"({"type":"BoxCollider2D","size":[0,1]})", "size (0, 1) must be positive"},
      {R"({"type":"BoxCollider2D","size":[-1,1]})", "must be positive"},
      {R"({"type":"CircleCollider2D","radius":0})", "radius 0 must be positive"},
      {R"({"type":"CircleCollider2D","radius":-2})", "must be positive"},
      {R"({"type":"CircleCollider2D","density":-1})", "must be finite and not negative"},
      {R"({"type":"BoxCollider2D","friction":-0.5})", "must be finite and not negative"},
      {R"({"type":"BoxCollider2D","offset":[3e38,0]})", "degenerate polygon"},
  };
  // Each row gets its own game, with the component under test beside a Rigidbody2D, so a collider
  // without a shape also has to get through the frames below.
  for (const Case& c : cases) {
    TestGame g;
    g.LoadSceneJson(std::string(R"({"objects":[{"name":"Thing","position":[0,3],"components":[)") + c.component +
                    R"(,{"type":"Rigidbody2D"}]}]})");
    EXPECT_EQ(g.LogCount("on 'Thing'"), 1) << c.component;
    // The two counts are added because the rows mix boxes and circles; just one of them can match
    // for a given row.
    EXPECT_EQ(
        g.LogCount("test scene: BoxCollider2D on 'Thing'") + g.LogCount("test scene: CircleCollider2D on 'Thing'"), 1)
        << "the line names the file: " << c.component;
    EXPECT_EQ(g.LogCount(c.message), 1) << c.component;
    EXPECT_FALSE(g.Find("Thing")->GetComponent<Collider2D>()->hasShape()) << c.component;
    g.Frames(5);
    EXPECT_EQ(g.LogCount("on 'Thing'"), 1) << "reported once, not every step: " << c.component;
  }
  // A scale of zero leaves nothing either.
  TestGame g;
  // The collider's own size is fine here; it is the object's zero y scale that flattens it.
  g.LoadSceneJson(R"({"objects":[{"name":"Flat","scale":[1,0],"components":[{"type":"BoxCollider2D"}]}]})");
  EXPECT_EQ(g.LogCount("BoxCollider2D on 'Flat': scale"), 1);
  g.Frames(2);
  EXPECT_EQ(g.LogCount("BoxCollider2D on 'Flat'"), 1);
  // Fixed by code: the shape is made at the next step.
  g.Find("Flat")->transform().SetLocalScale({1, 1, 1});
  // Changing the scale is enough: the next frame builds the shape without the collider being
  // touched or re-enabled.
  g.Frames(1);
  EXPECT_TRUE(g.Find("Flat")->GetComponent<BoxCollider2D>()->hasShape());
}

TEST(Collider2D, IsTouchingFollowsTheContacts) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
    {"name":"Ball","position":[0,1],"components":[{"type":"CircleCollider2D"},{"type":"Rigidbody2D"}]}]})");
  auto* floor = g.Find("Floor")->GetComponent<Collider2D>();
  auto* ball = g.Find("Ball")->GetComponent<Collider2D>();
  // The ball's lowest point starts at 1 - 0.5 = 0.5, clear of the floor's top at y = 0, so there
  // is no contact yet.
  EXPECT_FALSE(ball->IsTouching(*floor));
  g.Frames(60);
  // Asked from both sides, since touching must not depend on which collider is asked.
  EXPECT_TRUE(ball->IsTouching(*floor));
  EXPECT_TRUE(floor->IsTouching(*ball));
}

}  // namespace
