/*
 * Checks that loading a scene with InitAnalytics raises the stored session count by one, and that
 * the start event with the version is sent only when no session was counted before. Loading the
 * scene again stands for the next start of the game, as the store lives on between loads.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "game/data/StoreKeys.h"
#include "game/services/Analytics.h"
#include "engine/store/Store.h"
#include "support/TestGame.h"

namespace {

using game::Analytics;
using testing_support::TestGame;

int Sent(const std::string& name) {
  int n = 0;
  for (const auto& e : Analytics::Sent()) n += e.name == name;
  return n;
}

TEST(InitAnalytics, FirstStartSendsTheVersionOnceAndEveryStartCounts) {
  TestGame g;
  Analytics::ClearSent();
  const std::string scene = R"({"objects":[{"name":"Analytics","components":[{"type":"InitAnalytics"}]}]})";
  g.LoadSceneJson(scene);
  ASSERT_EQ(Sent("01_GameStart"), 1);
  // This refers into the shared list, so it is read before the next load can add to it.
  const auto& e = Analytics::Sent().back();
  ASSERT_EQ(e.params.size(), 1u);
  EXPECT_EQ(e.params[0].name, "version");
  EXPECT_EQ(std::get<std::string>(e.params[0].value), engine::Device::ApplicationVersion());
  EXPECT_EQ(game::keys::TotalSessions.Read(), 1);

  g.LoadSceneJson(scene);  // the next start
  EXPECT_EQ(Sent("01_GameStart"), 1);
  EXPECT_EQ(game::keys::TotalSessions.Read(), 2);
}

TEST(InitAnalytics, TheFirstStartEventComesAgainAfterTheStoreWasErased) {
  TestGame g;
  // With 9 sessions stored, the start counts as the tenth and sends nothing. Erasing the store
  // takes the count back to none, so the next load sends the event again and stores 1.
  game::keys::TotalSessions.Write(9);
  Analytics::ClearSent();
  const std::string scene = R"({"objects":[{"name":"Analytics","components":[{"type":"InitAnalytics"}]}]})";
  g.LoadSceneJson(scene);
  EXPECT_EQ(Sent("01_GameStart"), 0);
  EXPECT_EQ(game::keys::TotalSessions.Read(), 10);
  g.engine().store().DeleteAll();
  g.LoadSceneJson(scene);
  EXPECT_EQ(Sent("01_GameStart"), 1);
  EXPECT_EQ(game::keys::TotalSessions.Read(), 1);
}

TEST(InitAnalytics, TheSplashCountsTheStartAndPlayScenesDoNot) {
  TestGame g;
  Analytics::ClearSent();
  ASSERT_TRUE(g.LoadScene("Splash"));
  EXPECT_EQ(Sent("01_GameStart"), 1);
  EXPECT_EQ(game::keys::TotalSessions.Read(), 1);
  // None of these scenes may count a session, otherwise moving between levels would look like new
  // starts.
  for (const char* scene : {"Sandbox1", "Sandbox2", "Game"}) {
    ASSERT_TRUE(g.LoadScene(scene));
    g.Frames(1);
  }
  EXPECT_EQ(Sent("01_GameStart"), 1);
  EXPECT_EQ(game::keys::TotalSessions.Read(), 1);
}

}  // namespace
