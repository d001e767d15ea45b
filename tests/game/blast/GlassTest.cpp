#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Glass.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::PlayScene;
using testing_support::TestGame;

// The play scene (its effects set-up hands every glass the shard template) with the model
// object, an upright pane at the origin and `more` objects.
struct Rig {
  TestGame g;
  game::Glass* glass = nullptr;
  explicit Rig(const std::string& pane = R"({"template":"Templates/Play/GlassPane","name":"Pane"})",
               const std::string& more = "") {
    std::string scene = PlayScene(3, 0, pane + (more.empty() ? "" : "," + more));
    scene.insert(scene.find('[') + 1, R"({"template":"Templates/ModelData"},)");
    g.LoadSceneJson(scene);
    g.Frames(1);
    glass = engine::FindObjectOfType<game::Glass>();
  }
  std::vector<engine::ParticleSystem*> Shards() {
    std::vector<engine::ParticleSystem*> out;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->name() == "GlassShards") out.push_back(ps);
    return out;
  }
  void Blast(glm::vec3 at, float force, float radius) {
    auto* receiver = glass->GetComponent<game::ExplosionForce2D>();
    receiver->AddExplosionForce(glass->GetComponent<engine::Rigidbody2D>(), force, at, radius);
  }
  static engine::Collision2D Knock(glm::vec2 relative) {
    engine::Collision2D c;
    c.relativeVelocity = relative;
    return c;
  }
};

TEST(Glass, DrawnBehindTheBodies) {
  Rig r;
  EXPECT_EQ(r.glass->GetComponent<engine::SpriteRenderer>()->sortingOrder(), -1);
}

TEST(Glass, ABlastShattersItIntoShardsOfItsOutlineFlyingAwayFromTheBlast) {
  Rig r;
  // Blast 1 left of the pane's collider (left edge x = -0.15), force 240: push (1, 0) x 24.
  r.Blast({-1.15f, 0.5f, 0}, 240, 0.5f);  // beyond the force's reach: glass breaks anyway
  EXPECT_FALSE(r.glass->active);
  EXPECT_FALSE(r.glass->gameObject().activeSelf()) << "hidden, not destroyed";
  const auto shards = r.Shards();
  ASSERT_EQ(shards.size(), 1u);
  engine::ParticleSystem* ps = shards[0];
  EXPECT_EQ(ps->shape.shape, engine::ParticleShapeType::Sprite);
  EXPECT_EQ(ps->shape.sprite, r.glass->GetComponent<engine::SpriteRenderer>()->sprite);
  ASSERT_TRUE(ps->velocityOverLifetime.enabled);
  // v = push x 5 = (120, 0): x in 110..130, y in -5..5.
  EXPECT_NEAR(ps->velocityOverLifetime.x.min, 110, 1e-3);
  EXPECT_NEAR(ps->velocityOverLifetime.x.max, 130, 1e-3);
  EXPECT_FLOAT_EQ(ps->velocityOverLifetime.y.min, -5);
  EXPECT_FLOAT_EQ(ps->velocityOverLifetime.y.max, 5);
  EXPECT_EQ(r.g.engine().audio().oneShotCount(), 1);
  r.g.Frames(1);
  ASSERT_GT(ps->particleCount(), 10);
  // Born inside the pane (0.32 x 2 at the origin); they fly from the next frame on.
  for (const auto& p : ps->particles()) {
    const glm::vec2 at = ps->WorldPosition(p);
    EXPECT_LE(std::abs(at.y), 1.0f + 0.01f);
    EXPECT_LE(std::abs(at.x), 0.16f + 0.01f);
  }
}

TEST(Glass, ABlastAndABodyInOneFrameShatterItOnce) {
  Rig r;
  r.Blast({-1, 0, 0}, 240, 2);
  r.glass->OnCollisionEnter2D(Rig::Knock({0, -9}));
  r.Blast({-1, 0, 0}, 240, 2);  // listed twice, through a second collider
  r.g.Frames(1);
  EXPECT_EQ(r.Shards().size(), 1u);
  EXPECT_EQ(r.g.engine().audio().oneShotCount(), 1);
  // The blast's push came first: 0.85 x 24 x 5 - 10.
  EXPECT_NEAR(r.Shards()[0]->velocityOverLifetime.x.min, 92, 1e-3);
}

TEST(Glass, AKnockFasterThanItsSensitivityShattersIt) {
  struct Case {
    float sensitivity;
    glm::vec2 relative;
    bool shatters;
  };
  for (const Case& c : {Case{0, {0, 0}, false}, Case{0, {0.01f, 0}, true}, Case{0, {0, -0.001f}, true},
                        Case{3, {0, 3}, false}, Case{3, {0, -3.01f}, true}, Case{3, {1.8f, 2.4f}, false}}) {
    Rig r;
    r.glass->sensitivity = c.sensitivity;
    r.glass->OnCollisionEnter2D(Rig::Knock(c.relative));
    EXPECT_EQ(r.glass->active, !c.shatters) << c.sensitivity << " " << c.relative.x << "," << c.relative.y;
    if (!c.shatters) continue;
    // Shards fly with the knock: v = relative velocity x 5.
    ASSERT_EQ(r.Shards().size(), 1u);
    EXPECT_FLOAT_EQ(r.Shards()[0]->velocityOverLifetime.y.min, c.relative.y * 5 - 5);
  }
}

TEST(Glass, ABallDroppedOnASlabBreaksThroughIt) {
  // Through the real contacts: a ball falling two units onto a slab shatters it and falls on
  // (the step that saw the knock has already stopped the ball once).
  Rig r(R"({"template":"Templates/Play/GlassSlab","name":"Slab","position":[0,-1,0]})",
        R"({"template":"Templates/Play/Ball","name":"Ball","position":[0,1,0]})");
  r.g.Seconds(1.5);
  EXPECT_FALSE(r.glass->active);
  EXPECT_LT(r.g.Find("Ball")->transform().position().y, -1.5f);
}

}  // namespace
