/*
 * Checks the sound of a blast from touch to clean-up: how long the finger is held picks the clip
 * and volume, the setting can silence it, and the temporary object goes once the clip is over.
 * Each test loads the play scene, runs a frame, presses, holds, releases and runs one more frame,
 * after which the blast's sound source can be found in the scene.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::FloatingBox;
using testing_support::TestGame;

// The play rig with the model object, so the blast finds the sound table.
std::string SceneWithModel() {
  std::string scene = testing_support::PlayScene(3, 0, FloatingBox("Box", 2, 2));
  // The first bracket opens the objects array. The inserted entry ends in a comma, so the array
  // must already hold an object.
  scene.insert(scene.find('[') + 1, R"({"template":"Templates/ModelData"},)");
  return scene;
}

// Sound sources are told apart by object name, so others in the scene are not counted.
std::vector<engine::AudioSource*> TempAudio() {
  std::vector<engine::AudioSource*> out;
  for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
    if (s->name() == "TempAudio") out.push_back(s);
  return out;
}

TEST(BlastSound, PlaysTheClipOfItsStepAtItsVolume) {
  struct Case {
    double hold;
    const char* clip;
    float volume;
  };
  for (const Case& c : {Case{0, "explosion_1", 0.2f}, Case{0.3, "explosion_2", 0.8f}, Case{0.8, "explosion_3", 1.0f}}) {
    TestGame g;
    g.LoadSceneJson(SceneWithModel());
    g.Frames(1);
    g.Press({0, 0});
    g.Frames(1);
    // A hold of 0 still lasts the one frame between press and release.
    if (c.hold > 0) g.Seconds(c.hold);
    g.Release({0, 0});
    g.Frames(1);
    auto sounds = TempAudio();
    ASSERT_EQ(sounds.size(), 1u) << c.hold;
    ASSERT_TRUE(sounds[0]->clip) << c.hold;
    EXPECT_EQ(sounds[0]->clip->name(), c.clip);
    EXPECT_FLOAT_EQ(sounds[0]->volume, c.volume);
    EXPECT_FLOAT_EQ(sounds[0]->pitch, 1.0f);
    EXPECT_EQ(sounds[0]->transform().position(), glm::vec3(0, 0, 0));
  }
}

TEST(BlastSound, SilentWhenSoundsAreOff) {
  TestGame g;
  // Written before the scene loads, so the setting is in place from the first frame.
  g.engine().store().SetInt(game::keys::FX.name, 0);
  g.LoadSceneJson(SceneWithModel());
  g.Frames(1);
  g.Press({0, 0});
  g.Frames(1);
  g.Release({0, 0});
  g.Frames(1);
  EXPECT_TRUE(TempAudio().empty());
  EXPECT_EQ(engine::FindObjectOfType<game::GameManager>()->bombs->bombsUsed, 1);  // the blast itself went off
}

TEST(BlastSound, TemporarySoundGoesAfterItsClip) {
  TestGame g;
  g.LoadSceneJson(SceneWithModel());
  g.Frames(1);
  g.Press({0, 0});
  g.Frames(1);
  g.Release({0, 0});
  g.Frames(1);
  auto sounds = TempAudio();
  ASSERT_EQ(sounds.size(), 1u);
  // The Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> temp(&sounds[0]->gameObject());
  const float length = sounds[0]->clip->length();
  // The two waits bracket the clip's end: for a 2 second clip the checks fall at about 1.8 and
  // 2.25 seconds.
  g.Seconds(length * 0.9);
  EXPECT_TRUE(temp);
  g.Seconds(length * 0.2 + 0.05);
  EXPECT_FALSE(temp);
}

}  // namespace
