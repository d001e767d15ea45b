/*
 * Hands hand-built contacts straight to OnCollisionEnter2D and counts the children the component
 * leaves under its own object, then lets the physics engine produce a real contact once. Hit
 * builds the contact, and Body owns a whole game with one scene, so the count starts at zero
 * wherever a new Body is made.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "game/effects/CollisionParticles.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

engine::Collision2D Hit(glm::vec2 relativeVelocity, int points) {
  engine::Collision2D c;
  c.relativeVelocity = relativeVelocity;
  // Points lie 0.1 apart on y = -1, so spark i can be checked against x = 0.1 * i.
  for (int i = 0; i < points; ++i) c.contacts.push_back({{0.1f * float(i), -1.0f}, {0, 1}, 0});
  c.contactCount = points;
  return c;
}

struct Body {
  TestGame g;
  game::CollisionParticles* fx = nullptr;
  Body() {
    g.LoadSceneJson(R"({"objects":[{"name":"Body","position":[0,-0.5,0],"components":[
      {"type":"CollisionParticles","collisionParticles":"Templates/Effects/ImpactSparks"}]}]})");
    fx = g.Find("Body")->GetComponent<game::CollisionParticles>();
  }
  int Sparks() const { return fx->transform().childCount(); }
};

TEST(CollisionParticles, OnlyContactsFasterThanTwoSpark) {
  struct Case {
    glm::vec2 v;
    int sparks;
  };
  // The length of the vector decides, not one axis: {1.2, 1.6} is exactly 2 long and gives
  // nothing, while {1.5, -1.5} is about 2.12 long and gives one spark for each of the two points.
  for (const Case& c : {Case{{2.0f, 0}, 0}, Case{{0, -2.0f}, 0}, Case{{1.2f, 1.6f}, 0}, Case{{0.5f, 0}, 0},
                        Case{{0, -2.01f}, 2}, Case{{1.5f, -1.5f}, 2}}) {
    Body b;
    b.fx->OnCollisionEnter2D(Hit(c.v, 2));
    EXPECT_EQ(b.Sparks(), c.sparks) << c.v.x << "," << c.v.y;
  }
}

TEST(CollisionParticles, SparksSitAtTheContactPointsUnderTheBody) {
  Body b;
  b.fx->OnCollisionEnter2D(Hit({0, 5}, 2));
  ASSERT_EQ(b.Sparks(), 2);
  for (int i = 0; i < 2; ++i) {
    const engine::Transform* s = b.fx->transform().GetChild(i);
    EXPECT_NEAR(s->position().x, 0.1f * float(i), 1e-5);
    EXPECT_NEAR(s->position().y, -1.0f, 1e-5);
    EXPECT_EQ(s->position().z, 0);
    EXPECT_EQ(s->rotation(), 0);
  }
}

TEST(CollisionParticles, AtMostTenPointsOfAContact) {
  Body b;
  b.fx->OnCollisionEnter2D(Hit({0, 6}, 14));
  EXPECT_EQ(b.Sparks(), 10);
  // A fast contact without points adds nothing, and no frame runs in between, so the ten earlier
  // sparks are still counted.
  b.fx->OnCollisionEnter2D(Hit({0, 6}, 0));
  EXPECT_EQ(b.Sparks(), 10);
}

TEST(CollisionParticles, ABodyDroppedOnTheFloorSparksAndTheSparksGoAway) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"template":"Templates/Play/Floor","position":[0,-2,0]},
    {"name":"Box","position":[0,1,0],"components":[{"type":"Rigidbody2D"},
      {"type":"BoxCollider2D","size":[0.5,0.5]},
      {"type":"CollisionParticles","collisionParticles":"Templates/Effects/ImpactSparks"}]}]})");
  engine::Transform& box = g.Find("Box")->transform();
  int most = 0;
  // The peak is sampled after each frame because the sparks remove themselves; a single count at
  // the end could miss them.
  for (int i = 0; i < 90; ++i) {
    g.Frames(1);
    most = std::max(most, box.childCount());
  }
  EXPECT_GE(most, 1);
  g.Seconds(3);
  EXPECT_EQ(box.childCount(), 0);  // the template removes itself
}

}  // namespace
