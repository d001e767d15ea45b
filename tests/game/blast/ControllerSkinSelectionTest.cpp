/*
 * Checks two variants of the play controller: one that fires blasts with a chosen skin without
 * using bombs, and one that only stores its skin as the equipped one. RigWith swaps the wanted
 * controller into the play scene through its JSON, and the tests then touch the screen and look at
 * labels, particles, velocities, time scale and stored settings. Settings are written before the
 * scene is loaded, since the tests check behaviour from its first frame on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/blast/ControllerEditor.h"
#include "game/blast/ControllerSkinSelection.h"
#include "game/blast/Indicator.h"
#include "game/blast/LabelIndicator.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::FloatingBox;
using testing_support::TestGame;
namespace keys = game::keys;

// The play rig with its controller turned into `controller` (with `fields`), a model object
// and the given objects.
std::string RigWith(const std::string& controller, const std::string& fields, const std::string& objects) {
  // fields is pasted as a whole JSON object. objects is either empty or a comma-separated list
  // without a leading comma, because the comma is added here only when something follows. The
  // level grants a single bomb, so a controller that used stock would soon run out.
  return R"({"objects":[{"template":"Templates/ModelData"},
    {"template":"Templates/Play/PlayScene",
     "set":[{"object":"GameManager","type":"GameManager","fields":{"editorMode":true}},
            {"object":"Controller","type":")" +
         controller + R"(","fields":)" + fields + R"(},
            {"object":"Main Camera","type":"CameraZoom","fields":{"speed":1000}}]},
    {"name":"Level","components":[{"type":"LevelData","bombs":1,"goldBombs":0}]})" +
         (objects.empty() ? "" : "," + objects) + "]}";
}

struct SkinsScreen {
  TestGame g;
  explicit SkinsScreen(const std::string& objects, bool vibration = true) {
    keys::Vibration.Write(vibration ? 1 : 0);
    // The count of vibrations belongs to the device, not to the scene, so it is reset here to keep
    // one rig's requests out of the next one's.
    engine::Device::ResetHaptics();
    g.LoadSceneJson(RigWith("ControllerSkinSelection", R"({"skin":"HitWhite"})", objects));
    g.Frames(1);
  }
  // Press and release each get a frame of their own, so even a hold of 0 seconds is seen as a
  // touch that began and ended.
  void Hold(glm::vec2 p, double seconds) {
    g.Press(p);
    g.Frames(1);
    if (seconds > 0) g.Seconds(seconds);
    g.Release(p);
    g.Frames(1);
  }
  std::vector<engine::Text*> Labels() {
    std::vector<engine::Text*> out;
    for (auto* l : engine::FindObjectsOfType<game::LabelIndicator>())
      if (auto* t = l->GetComponent<engine::Text>()) out.push_back(t);
    return out;
  }
  // Finds a blast by the name of its particle object, which is the skin and the strength joined by
  // an underscore, as in HitWhite_2.
  bool Shows(const std::string& particles) {
    for (auto* p : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (p->gameObject().name() == particles) return true;
    return false;
  }
  glm::vec2 Velocity(const std::string& name) { return g.Find(name)->GetComponent<engine::Rigidbody2D>()->velocity(); }
};

TEST(ControllerSkinSelection, AHalfChargeIsABoomAtOneHundredTwentyWithTheSelectedSkinAndNoBombUsed) {
  SkinsScreen s("");
  s.Hold({0, 0}, 0.25);
  const auto labels = s.Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->text(), "Boom!");
  EXPECT_EQ(labels[0]->fontSize, 120);
  EXPECT_TRUE(s.Shows("HitWhite_2"));  // the selected skin, not the equipped Explosion1
  EXPECT_EQ(engine::FindObjectOfType<game::GameManager>()->bombs->bombsUsed, 0);
  // No stock to run out of: the next touch places an indicator again.
  s.g.Seconds(0.5);
  // The level's one bomb would be gone by now if the first blast had been charged to the stock.
  s.g.Press({1, 1});
  s.g.Frames(1);
  EXPECT_NE(engine::FindObjectOfType<game::Indicator>(), nullptr);
}

TEST(ControllerSkinSelection, PushesOnlyWithinRadiusTimesCharge) {
  // At charge 0.6 the reach is 1.5 x 0.6 = 0.9 from the blast point to a box's nearest edge
  // (in play it would be 1.35): the near box at 0.7 is pushed, the far one at 1.1 is not.
  SkinsScreen s(FloatingBox("Near", -1.2f, 0) + "," + FloatingBox("Far", 1.6f, 0));
  s.Hold({0, 0}, 0.25);
  s.g.Frames(1);
  // The near box lies to the left of the blast, so a push away from it gives a negative x. The far
  // box's 1.1 lies between the two reaches, 0.9 and 1.35, so the shorter one is what spares it.
  EXPECT_LT(s.Velocity("Near").x, -0.1f);
  EXPECT_FLOAT_EQ(s.Velocity("Far").x, 0.0f);
}

TEST(ControllerSkinSelection, AFullChargeSlowsTimeShowsStrengthThreeAndThenVibratesOnce) {
  // The run with vibration off shows that the label, slow motion and particles do not depend on
  // the setting.
  for (bool vibration : {true, false}) {
    SkinsScreen s("", vibration);
    s.g.Press({0, 0});
    s.g.Frames(1);
    s.g.Seconds(0.8);
    s.g.Release({0, 0});
    s.g.Frames(1);
    ASSERT_EQ(s.Labels().size(), 1u);
    EXPECT_EQ(s.Labels()[0]->text(), "Kaboom!");
    EXPECT_FLOAT_EQ(s.g.engine().time().timeScale, 0.05f);
    EXPECT_TRUE(s.Shows("HitWhite_3"));
    EXPECT_EQ(engine::Device::VibrationsAsked(), 0) << "not before the slow motion ends";
    s.g.Seconds(0.5);  // 0.01 s of scaled time is 0.2 s of real time
    EXPECT_FLOAT_EQ(s.g.engine().time().timeScale, 1.0f);
    EXPECT_EQ(engine::Device::VibrationsAsked(), vibration ? 1 : 0) << vibration;
  }
}

TEST(ControllerEditor, MakesItsSkinTheEquippedOneAndIgnoresTouches) {
  TestGame g;
  // The stored skin starts out different from the controller's, so the value read after loading
  // can only come from the controller.
  keys::Explosion.Write("Frost");
  g.LoadSceneJson(RigWith("ControllerEditor", R"({"skin":"Explosion1"})", FloatingBox("Box", 0.5f, 0)));
  g.Frames(1);
  EXPECT_EQ(keys::Explosion.Read(), "Explosion1");
  g.Press({0, 0});
  g.Frames(1);
  g.Seconds(0.3);
  g.Release({0, 0});
  g.Frames(2);
  EXPECT_EQ(engine::FindObjectOfType<game::Indicator>(), nullptr);
  EXPECT_TRUE(engine::FindObjectsOfType<game::LabelIndicator>().empty());
  // The box is centred half a unit from the touch, so a blast there would have moved it; a
  // velocity of zero shows that none went off.
  EXPECT_FLOAT_EQ(g.Find("Box")->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f);
  // The change outlasts its scene.
  g.LoadSceneJson(R"({"objects":[]})");
  g.Frames(1);
  EXPECT_EQ(keys::Explosion.Read(), "Explosion1");
}

}  // namespace
