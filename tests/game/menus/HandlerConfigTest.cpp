/*
 * Checks that a toggle in the settings panel changes the stored key, the flag on the live model
 * and the visible mark together. Settings loads the scene with the panel hidden, shows it as a
 * player would, and only then hands it to the test. Music has one more effect, as it mutes the
 * audio source on the model's object.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/menus/HandlerConfig.h"
#include "support/TestGame.h"

namespace {

using game::HandlerConfig;
using testing_support::TestGame;
namespace keys = game::keys;

const char kScene[] = R"({"objects":[{"template":"Templates/ModelData"},
  {"name":"Config","active":false,"components":[{"type":"HandlerConfig","music":"Config/Music","sounds":"Config/Sounds",
     "vibration":"Config/Vibration"},{"type":"PanelTween"}],
   "children":[{"name":"Music","components":[{"type":"Image"}]},{"name":"Sounds","components":[{"type":"Image"}]},
     {"name":"Vibration","components":[{"type":"Image"}]}]}]})";

struct Settings {
  TestGame g;
  HandlerConfig* config = nullptr;
  explicit Settings(int storedMusic = -1) {
    // Negative means that nothing is stored, which is a fresh install. A value has to be written
    // before the load so that the new scene finds it.
    if (storedMusic >= 0) keys::Music.Write(storedMusic);
    g.LoadSceneJson(kScene);
    g.Frames(1);
    // The panel starts inactive, so it is looked up with FindAny, which also finds hidden objects.
    g.FindAny("Config")->SetActive(true);  // first shown
    g.Frames(1);
    config = engine::FindObjectOfType<HandlerConfig>();
  }
  // A mark is switched through its Image component, not through the object's active state.
  bool mark(const char* m) { return g.FindAny(std::string("Config/") + m)->GetComponent<engine::Image>()->enabled(); }
  bool muted() { return game::ModelData::live()->GetComponent<engine::AudioSource>()->mute; }
};

TEST(HandlerConfig, FreshInstallShowsEveryMark) {
  Settings s;
  EXPECT_TRUE(s.mark("Music"));
  EXPECT_TRUE(s.mark("Sounds"));
  EXPECT_TRUE(s.mark("Vibration"));
}

TEST(HandlerConfig, MusicToggleMutesAtOnceAndTwiceRestores) {
  Settings s;
  s.config->TurnMusic();
  EXPECT_EQ(keys::Music.Read(), 0);
  EXPECT_FALSE(game::ModelData::live()->music);
  EXPECT_TRUE(s.muted());
  EXPECT_FALSE(s.mark("Music"));
  EXPECT_TRUE(s.mark("Sounds"));
  s.config->TurnMusic();
  EXPECT_EQ(keys::Music.Read(), 1);
  EXPECT_FALSE(s.muted());
  EXPECT_TRUE(s.mark("Music"));
}

TEST(HandlerConfig, SoundAndVibrationTogglesFlipTheirOwnKeys) {
  Settings s;
  s.config->TurnSounds();
  s.config->TurnVibration();
  EXPECT_EQ(keys::FX.Read(), 0);
  EXPECT_EQ(keys::Vibration.Read(), 0);
  // The other two toggles must leave the music key alone.
  EXPECT_EQ(keys::Music.Read(), 1);
  EXPECT_FALSE(game::ModelData::live()->sounds);
  EXPECT_FALSE(game::ModelData::live()->vibration);
  EXPECT_FALSE(s.mark("Sounds"));
  EXPECT_FALSE(s.mark("Vibration"));
  // Closing and opening again keeps the marks.
  s.config->CloseConfig();
  // Closing takes time, and the panel becomes inactive only at the end of it.
  s.g.Seconds(0.5);
  EXPECT_FALSE(s.g.FindAny("Config")->activeSelf());
  s.g.FindAny("Config")->SetActive(true);
  s.g.Frames(1);
  EXPECT_FALSE(s.mark("Sounds"));
  EXPECT_TRUE(s.mark("Music"));
}

TEST(HandlerConfig, AStoredValueOtherThanOneReadsAsOffAndTheToggleTurnsItOn) {
  Settings s(2);
  EXPECT_FALSE(s.mark("Music"));
  // The stored 2 has already become 0 once the panel is shown. The toggle therefore starts from
  // off and writes 1.
  EXPECT_EQ(keys::Music.Read(), 0);
  s.config->TurnMusic();
  EXPECT_EQ(keys::Music.Read(), 1);
  EXPECT_TRUE(s.mark("Music"));
}

}  // namespace
