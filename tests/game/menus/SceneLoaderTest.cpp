/*
 * Follows the game from its boot frame through the splash to the intro or main menu, and tests the
 * scene loader those steps rely on. Scenes loaded from JSON through TestGame are called "test
 * scene", so finding that name later means that no other scene was loaded. Most tests let time run
 * to just before and just after a wait and compare the scene name, the log and the store on both
 * sides.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/store/Store.h"
#include "game/data/StoreKeys.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SceneNames.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

std::string LoaderScene(const std::string& name, int seconds) {
  // The name is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
  return R"({"objects":[{"name":"Loader","components":[{"type":"SceneLoader","AutomaticLoadSceneName":")" + name +
         R"(","AutomaticLoadSceneTime":)" + std::to_string(seconds) + "}]}]}";
}

TEST(SceneLoader, AutomaticLoadWaitsItsSecondsOfGameTime) {
  TestGame g;
  g.LoadSceneJson(LoaderScene("Sandbox1", 2));
  g.Seconds(1.9);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
  g.engine().time().timeScale = 0;  // a stopped game holds the wait
  g.Seconds(1);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
  g.engine().time().timeScale = 1;
  // Only running time counts: 1.9 s before the stop and 0.15 s after it make 2.05 s, just past the
  // wait of 2. The stopped second adds nothing.
  g.Seconds(0.15);
  EXPECT_EQ(g.engine().sceneName(), "Sandbox1");
}

TEST(SceneLoader, EmptyAutomaticNameNeverLoadsButRequestsWork) {
  TestGame g;
  g.LoadSceneJson(LoaderScene("", 0));
  g.Seconds(3);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
  // A direct request switches the scene within the call; no frame is run before the next check.
  engine::FindObjectOfType<game::SceneLoader>()->LoadScene("Sandbox2");
  EXPECT_EQ(g.engine().sceneName(), "Sandbox2");
}

TEST(SceneLoader, LeavingBeforeTheWaitCancelsTheAutomaticLoad) {
  TestGame g;
  g.LoadSceneJson(LoaderScene("Sandbox1", 1));
  g.Seconds(0.5);
  g.LoadSceneJson(R"({"objects":[]})");
  // 1.5 s have now passed in all, more than the wait of 1 s, so a load that survived the scene
  // change would have shown up as "Sandbox1".
  g.Seconds(1);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
}

TEST(SceneLoader, SceneNotOfTheGameIsLoggedAndTheSceneStays) {
  TestGame g;
  g.LoadSceneJson(LoaderScene("Nowhere", 0));
  g.Frames(2);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
  EXPECT_EQ(g.LogCount("scene 'Nowhere' is not part of the game; staying in 'test scene'"), 1);
  // A name written as a path is refused as well, and the loader still answers requests after its
  // failed automatic load.
  engine::FindObjectOfType<game::SceneLoader>()->LoadScene("../scenes/Demo");
  EXPECT_EQ(g.engine().sceneName(), "test scene");
}

TEST(Boot, ItsFrameIsOutBeforeTheProgressFileOpensAndTheSplashFollows) {
  TestGame g;
  ASSERT_TRUE(g.LoadScene("Boot"));
  g.Frames(1);
  EXPECT_EQ(g.engine().sceneName(), "Boot");
  EXPECT_EQ(g.LogCount("store: opened"), 0) << "the boot frame reads no progress";
  g.Frames(1);
  EXPECT_EQ(g.engine().sceneName(), "Splash");
  // One opening in total: the store is first opened on the way into the splash, not in the boot
  // frame.
  EXPECT_EQ(g.LogCount("store: opened"), 1);
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
}

// The browser fetches most files after the boot frame: the boot's next scene waits for them,
// and a scene content lacks is only known to be missing once they are in.
TEST(Boot, TheNextSceneWaitsForTheFilesThatArriveAfterTheFirstFrame) {
  for (const char* next : {"Splash", "Nowhere"}) {
    SCOPED_TRACE(next);
    // This test builds its own engine because the file check has to be in the config at
    // construction. The log is therefore set up and emptied by hand, also between the two rounds.
    engine::log().SetEchoToStderr(false);
    engine::log().ClearLines();
    bool arrived = false;
    engine::EngineConfig config;
    // Captures `arrived` by reference, so flipping the flag later is seen by the engine. The flag
    // is declared before the engine and thus outlives it.
    config.filesArrived = [&arrived] { return arrived; };
    engine::Engine e(config, std::make_unique<engine::HeadlessBackend>(1.0f / 60.0f, glm::ivec2{960, 540}, false));
    e.LoadSceneJson(R"({"objects":[{"name":"Boot","components":[{"type":"SceneLoader"},)"
                    R"({"type":"LoadAfterFirstFrame","scene":")" +
                        std::string(next) + R"("}]}]})",
                    "boot");
    // At 1/60 s per frame this is half a second in which the boot scene has to keep waiting, for
    // the missing scene just as for the existing one.
    e.RunFrames(30);
    EXPECT_EQ(e.sceneName(), "boot") << "the next scene's files are not there yet";
    EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
    arrived = true;
    e.RunFrames(1);
    const bool exists = std::string(next) == "Splash";
    EXPECT_EQ(e.sceneName(), exists ? "Splash" : "boot");
    EXPECT_EQ(engine::log().Count("no scene named 'Nowhere'", engine::LogLevel::Error), exists ? 0 : 1);
    // Together the two counts say that the missing scene causes one error and that no other error
    // comes with it.
    EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), exists ? 0 : 1);
  }
}

TEST(Boot, WithoutALoaderOnItsObjectTheBootStaysWithALine) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Boot","components":[{"type":"LoadAfterFirstFrame","scene":"Splash"}]}]})");
  g.Frames(3);
  // One line after three frames: the attempt is not repeated every frame.
  EXPECT_EQ(g.LogCount("has no SceneLoader"), 1);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
}

TEST(SceneNames, EachModePlaysInItsScene) {
  EXPECT_STREQ(game::scenes::OfMode("normal"), "Game");
  EXPECT_STREQ(game::scenes::OfMode("rescue"), "GameRescue");
  EXPECT_STREQ(game::scenes::OfMode("oneshot"), "GameOneshot");
  // Unknown modes give a null pointer rather than a default scene, and the match is
  // case-sensitive: "Normal" is not "normal".
  for (const char* other : {"", "skins", "Normal", "sandbox"}) EXPECT_EQ(game::scenes::OfMode(other), nullptr) << other;
}

TEST(SplashScreenLoad, FreshInstallGoesToTheIntroInTheNormalMode) {
  TestGame g;
  ASSERT_TRUE(g.LoadScene("Splash"));
  g.engine().store().DeleteAll();
  game::keys::Mode.Write("rescue");
  // The splash is loaded a second time so that it starts on the emptied store, with just the mode
  // written.
  ASSERT_TRUE(g.LoadScene("Splash"));
  g.Seconds(1.9);
  EXPECT_EQ(g.engine().sceneName(), "Splash");
  // The mode changes only when the wait ends: still "rescue" after 1.9 s, "normal" once the intro
  // is there at 2.1 s.
  EXPECT_EQ(game::keys::Mode.Read(), "rescue");
  g.Seconds(0.2);
  EXPECT_EQ(g.engine().sceneName(), "Intro");
  EXPECT_EQ(game::keys::Mode.Read(), "normal");
  EXPECT_FALSE(g.engine().store().HasKey("level"));
}

TEST(SplashScreenLoad, AfterTheIntroEveryStartGoesToTheMainMenuAndWritesNothing) {
  TestGame g;
  game::keys::TutorialNormal.Write(1);
  game::keys::Mode.Write("oneshot");
  ASSERT_TRUE(g.LoadScene("Splash"));
  g.Seconds(2.1);
  EXPECT_EQ(g.engine().sceneName(), "MainMenu");
  EXPECT_EQ(g.LogCount("'Intro'"), 0);
  EXPECT_EQ(game::keys::Mode.Read(), "oneshot");
  // The mode kept its value and no level was written, so passing through the splash leaves a
  // returning player's choice as it was.
  EXPECT_FALSE(g.engine().store().HasKey("level"));
}

TEST(SplashScreenLoad, WithoutALoaderOnItsObjectTheSplashStays) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Splash","components":[{"type":"SplashScreenLoad"}]}]})");
  g.Seconds(2.1);
  // By 2.1 s the splash has tried to move on, which is when the absent loader is noticed and
  // logged once.
  EXPECT_EQ(g.LogCount("has no SceneLoader"), 1);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
}

}  // namespace
