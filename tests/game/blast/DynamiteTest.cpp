#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/blast/Dynamite.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/effects/CameraShake.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::FloatingBox;
using testing_support::PlayScene;
using testing_support::TestGame;

std::string At(float x, float y) { return "[" + std::to_string(x) + "," + std::to_string(y) + ",0]"; }

// A floating stick of one unit and mass 1, no gravity.
std::string FloatingDynamite(const std::string& name, float x, float y, float force, float radius) {
  return R"({"name":")" + name + R"(","position":)" + At(x, y) +
         R"(,"components":[{"type":"Rigidbody2D","gravityScale":0},
            {"type":"BoxCollider2D","size":[1,1],"density":1},{"type":"ExplosionForce2D"},
            {"type":"Dynamite","force":)" +
         std::to_string(force) + R"(,"radius":)" + std::to_string(radius) + "}]}";
}

// The play rig (camera with its shake, controller and probe) with the model object.
struct Rig {
  TestGame g;
  explicit Rig(const std::string& objects) {
    std::string scene = PlayScene(3, 0, objects);
    scene.insert(scene.find('[') + 1, R"({"template":"Templates/ModelData"},)");
    g.LoadSceneJson(scene);
    g.Frames(1);
  }
  game::Dynamite* Get(const std::string& name) { return g.Find(name)->GetComponent<game::Dynamite>(); }
  engine::Rigidbody2D* Body(const std::string& name) { return g.Find(name)->GetComponent<engine::Rigidbody2D>(); }
  void Push(const std::string& name, float force, glm::vec3 at, float radius) {
    g.Find(name)->GetComponent<game::ExplosionForce2D>()->AddExplosionForce(Body(name), force, at, radius);
  }
  // Explosion bursts alive now: one particle object per explosion.
  std::vector<engine::ParticleSystem*> Explosions() {
    std::vector<engine::ParticleSystem*> out;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->name() == "Explosion3_2" && !ps->destroyPending()) out.push_back(ps);
    return out;
  }
  game::CameraShake* Shake() { return engine::Camera::main()->GetComponent<game::CameraShake>(); }
};

TEST(Dynamite, ABlastThatSetsOffTwoChainedSticksExplodesEachOnce) {
  // A tap between them sets both off; whichever the blast reaches first sets the other off
  // from inside its own explosion, and the blast then skips it.
  Rig r(FloatingDynamite("D1", 0, 0, 6, 2.5f) + "," + FloatingDynamite("D2", 1.5f, 0, 6, 2.5f) + "," +
        FloatingBox("Box", 3.2f, 0));
  r.g.Press({0.75f, 0});
  r.g.Frames(1);
  r.g.Release({0.75f, 0});
  r.g.Frames(1);
  const auto bursts = r.Explosions();
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_EQ(r.g.Find("D1"), nullptr);
  EXPECT_EQ(r.g.Find("D2"), nullptr);
  // Each explosion sprays force x 10 particles at force x 3.
  for (auto* ps : bursts) {
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count.min, 60);
    EXPECT_FLOAT_EQ(ps->main.startSpeed.min, 18);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 1);
  }
  // The box beyond the blast's reach is thrown by D2's explosion, once.
  r.g.Frames(1);
  const glm::vec2 v = r.Body("Box")->velocity();
  EXPECT_GT(v.x, 1.0f);
  EXPECT_NEAR(v.x, 600 * (1 - 1.2f / 2.5f) / 60, 0.05f);
  EXPECT_NEAR(r.Shake()->shakeAmount, 6.0f / 80, 1e-6);
}

TEST(Dynamite, SetOffOnlyByAPushAboveOne) {
  struct Case {
    const char* what;
    float gap;  // from the blast point to the stick's box, force 100 over a reach of 1
    bool setOff;
  };
  for (const Case& c : {Case{"k x force of 0.5 at the edge", 0.995f, false}, Case{"k x force of 2", 0.98f, true}}) {
    Rig r(FloatingDynamite("D", 0, 0, 6, 2.5f));
    engine::Rigidbody2D* body = r.Body("D");
    r.Push("D", 100, {-0.5f - c.gap, 0, 0}, 1);
    r.g.Frames(1);
    EXPECT_EQ(r.g.Find("D") == nullptr, c.setOff) << c.what;
    EXPECT_EQ(r.Explosions().size(), c.setOff ? 1u : 0u) << c.what;
    if (!c.setOff) {
      EXPECT_GT(body->velocity().x, 0.0f) << c.what << ": pushed slightly";
    }
  }
}

TEST(Dynamite, ForceZeroVanishesWithoutPushNorParticlesNorShake) {
  Rig r(FloatingDynamite("D", 0, 0, 0, 2.5f) + "," + FloatingBox("Box", 1.5f, 0));
  auto* receiver = r.g.Find("D")->GetComponent<game::ExplosionForce2D>();
  r.Push("D", 100, {-0.6f, 0, 0}, 1);
  EXPECT_FALSE(receiver->enabled()) << "no later blast pushes it or sets it off again";
  r.g.Frames(2);
  EXPECT_EQ(r.g.Find("D"), nullptr);
  EXPECT_EQ(r.Body("Box")->velocity(), glm::vec2(0, 0));
  ASSERT_EQ(r.Explosions().size(), 1u);
  EXPECT_EQ(r.Explosions()[0]->particleCount(), 0);
  EXPECT_EQ(r.Shake()->shakeAmount, 0.0f);
}

TEST(Dynamite, AKnockAboveTheThresholdSetsItOffWithItsSound) {
  struct Case {
    float speed;
    bool setOff;
  };
  for (const Case& c : {Case{0.8f, false}, Case{0.8001f, true}, Case{0.3f, false}, Case{5, true}}) {
    Rig r(FloatingDynamite("D", 0, 0, 6, 2.5f));
    engine::Collision2D knock;
    knock.relativeVelocity = glm::vec2(0.6f, -0.8f) * c.speed;  // its length is the speed
    r.Get("D")->OnCollisionEnter2D(knock);
    r.g.Frames(1);
    EXPECT_EQ(r.g.Find("D") == nullptr, c.setOff) << c.speed;
    engine::AudioSource* sound = nullptr;
    for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
      if (s->name() == "TempAudio") sound = s;
    ASSERT_EQ(sound != nullptr, c.setOff) << c.speed;
    if (!sound) continue;
    EXPECT_EQ(sound->clip->name(), "explosion_2");
    EXPECT_FLOAT_EQ(sound->volume, 0.8f);
  }
}

TEST(Dynamite, LandingHardSetsItOffRestingDoesNot) {
  // Through the real contacts: a stick set down on a floor stays; one dropped from a unit
  // above another floor, out of the first one's reach, goes off when it lands.
  const std::string floors = R"({"template":"Templates/Play/Floor","position":[-3,-2,0]},
                                 {"template":"Templates/Play/Floor","position":[3,-2,0]})";
  const std::string resting = R"({"template":"Templates/Play/Dynamite","name":"Resting","position":[-3,-1.6,0]})";
  const std::string dropped = R"({"template":"Templates/Play/Dynamite","name":"Dropped","position":[3,-0.6,0]})";
  Rig r(floors + "," + resting + "," + dropped);
  r.g.Seconds(1.5);
  EXPECT_EQ(r.g.Find("Dropped"), nullptr);
  EXPECT_NE(r.g.Find("Resting"), nullptr) << "a stick set down on the floor is not knocked off";
}

TEST(Dynamite, OnlyTheFirstTwentyCollidersOfItsProbeArePushed) {
  // 24 small boxes on a ring well inside its reach.
  std::string objects = FloatingDynamite("D", 0, 0, 6, 2.5f);
  for (int i = 0; i < 24; ++i) {
    const float a = float(i) * 6.2831853f / 24;
    objects += R"(,{"name":"B)" + std::to_string(i) + R"(","position":)" + At(1.5f * std::cos(a), 1.5f * std::sin(a)) +
               R"(,"components":[{"type":"Rigidbody2D","gravityScale":0},
                 {"type":"BoxCollider2D","size":[0.2,0.2]},{"type":"ExplosionForce2D"}]})";
  }
  Rig r(objects);
  r.Get("D")->Explode();
  r.g.Frames(1);
  int moving = 0;
  for (int i = 0; i < 24; ++i)
    if (glm::length(r.Body("B" + std::to_string(i))->velocity()) > 0.1f) ++moving;
  EXPECT_EQ(moving, 20);
}

}  // namespace
