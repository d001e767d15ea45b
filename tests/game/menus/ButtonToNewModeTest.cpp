/*
 * Presses the button for several modes and compares the loaded scene with the stored level, mode
 * and skins flag. A playable mode is stored together with level 1, whereas "skins" only opens its
 * own scene and sets the flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/data/StoreKeys.h"
#include "game/menus/ButtonToNewMode.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
using testing_support::TestGame;

TEST(ButtonToNewMode, StartsTheOfferedModeAtItsFirstLevelOrOpensTheSkins) {
  struct Case {
    const char* mode;
    const char* scene;  // loaded, or "test scene" when there is none to load
    int level;
    const char* storedMode;
    int enteredSkins;
  };
  // "arcade" has no scene: level and mode are stored all the same, and the current scene stays.
  for (const Case& c : {Case{"rescue", "GameRescue", 1, "rescue", 0}, Case{"oneshot", "GameOneshot", 1, "oneshot", 0},
                        Case{"skins", "Skins", 7, "normal", 1}, Case{"arcade", "test scene", 1, "arcade", 0}}) {
    TestGame g;
    // Values that differ from what a playable mode writes, so it shows whether a press changed
    // them.
    keys::Level.Write(7);
    keys::Mode.Write("normal");
    g.LoadSceneJson(R"({"objects":[{"name":"Loader","components":[{"type":"SceneLoader"}]},
        {"name":"Go","components":[{"type":"ButtonToNewMode","mode":")" +
                    std::string(c.mode) + R"("}]}]})");
    g.Frames(1);
    engine::FindObjectOfType<game::ButtonToNewMode>()->GoToGame();
    g.Frames(1);
    EXPECT_EQ(g.engine().sceneName(), c.scene) << c.mode;
    EXPECT_EQ(keys::Level.Read(), c.level) << c.mode;
    EXPECT_EQ(keys::Mode.Read(), c.storedMode) << c.mode;
    EXPECT_EQ(keys::HasEnteredSkins.Read(), c.enteredSkins) << c.mode;
  }
}

}  // namespace
