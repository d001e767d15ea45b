/*
 * Checks what the AddImpactAndTrails component adds to the bodies of a level: impact particles on
 * those that blasts can push, and a trail on one without children. Every test builds the same rig,
 * whose single frame gives the component time to act, and then looks at the bodies by name. The
 * rig holds one body for each case: a plain crate, a crate with a child, a body with its own
 * particles and a floor.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blast/AddImpactAndTrails.h"
#include "game/effects/CollisionParticles.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

struct Rig {
  TestGame g;
  Rig() {
    g.LoadSceneJson(R"({"objects":[
      {"template":"Templates/Play/Crate","name":"Plain","position":[1,0,0]},
      {"template":"Templates/Play/Crate","name":"WithChild","position":[-1,0,0],
       "children":[{"name":"Hat"}]},
      {"name":"OwnSparks","components":[{"type":"Rigidbody2D"},{"type":"BoxCollider2D"},{"type":"ExplosionForce2D"},
        {"type":"CollisionParticles","collisionParticles":"Templates/Effects/GlassShards"}]},
      {"template":"Templates/Play/Floor","name":"Floor","position":[0,-3,0]},
      {"name":"Effects","components":[{"type":"AddImpactAndTrails","impact":"Templates/Effects/ImpactSparks",
        "trails":"Templates/Effects/Trail","glassParticles":"Templates/Effects/GlassShards"}]}]})");
    g.Frames(1);
  }
  engine::GameObject* Get(const std::string& name) { return g.Find(name); }
  // Gives the template path of the body's impact particles, or "(none)" without the component, so
  // a missing one shows up as a readable mismatch. The named object must exist.
  std::string Impact(const std::string& name) {
    auto* c = Get(name)->GetComponent<game::CollisionParticles>();
    return c ? c->collisionParticles.path : "(none)";
  }
};

TEST(AddImpactAndTrails, EveryPushableBodyGetsImpactParticles) {
  Rig r;
  EXPECT_EQ(r.Impact("Plain"), "Templates/Effects/ImpactSparks");
  EXPECT_EQ(r.Impact("WithChild"), "Templates/Effects/ImpactSparks");
  EXPECT_EQ(r.Impact("OwnSparks"), "Templates/Effects/GlassShards");  // keeps its own
  // A second component beside the body's own would make each hit throw two sets of particles.
  EXPECT_EQ(r.Get("OwnSparks")->GetComponents<game::CollisionParticles>().size(), 1u);
  EXPECT_EQ(r.Impact("Floor"), "(none)");  // not pushed by blasts
}

TEST(AddImpactAndTrails, ABodyWithoutChildrenTrailsFromItsOwnSprite) {
  Rig r;
  engine::GameObject* plain = r.Get("Plain");
  // The crate template brings no children, so the only child is the trail.
  ASSERT_EQ(plain->transform().childCount(), 1);
  engine::Transform* trail = plain->transform().GetChild(0);
  auto* ps = trail->gameObject().GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  const auto* look = plain->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(ps->shape.shape, engine::ParticleShapeType::Sprite);
  EXPECT_EQ(ps->shape.sprite, look->sprite);
  // On the body, scaled to the size the body draws its picture at.
  EXPECT_EQ(trail->position(), plain->transform().position());
  const glm::vec2 native = look->sprite->worldSize();
  // The sprite's own size times the trail's scale must equal the size drawn: a picture 1.4 units
  // wide drawn at 0.7 needs a scale of 0.5.
  EXPECT_NEAR(trail->localScale().x * native.x, look->drawnSize().x, 1e-4);
  EXPECT_NEAR(trail->localScale().y * native.y, look->drawnSize().y, 1e-4);
  r.g.Seconds(0.2);
  EXPECT_GT(ps->particleCount(), 0);
  for (const auto& p : ps->particles()) {
    const glm::vec2 at = ps->WorldPosition(p);
    // The crate stands at x = 1 and reaches 0.35 to either side; 0.01 is slack.
    EXPECT_LE(std::abs(at.x - 1), 0.36f);  // within the crate's 0.7 square
  }
}

TEST(AddImpactAndTrails, ABodyWithAChildGetsNoTrail) {
  Rig r;
  engine::GameObject* body = r.Get("WithChild");
  ASSERT_EQ(body->transform().childCount(), 1);
  // The count of one and this name together show that the child is the scene's own and no trail
  // was added.
  EXPECT_EQ(body->transform().GetChild(0)->gameObject().name(), "Hat");
}

TEST(AddImpactAndTrails, BodiesMadeLaterGetNothing) {
  Rig r;
  // This is the same template as "Plain", made after the rig's first frame, so only its late
  // arrival can explain the difference.
  engine::GameObject* late = engine::Instantiate(r.g.engine().resources().LoadTemplate("Templates/Play/Crate"));
  r.g.Frames(2);
  EXPECT_EQ(late->GetComponent<game::CollisionParticles>(), nullptr);
  EXPECT_EQ(late->transform().childCount(), 0);
}

}  // namespace
