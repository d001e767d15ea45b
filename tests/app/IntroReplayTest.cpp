/*
 * Starts the built program as a child process, replays a recorded input and checks the JSON report
 * it leaves. No scene is named, so the program chooses its own first one, and the data folder does
 * not exist beforehand, so no earlier progress can leak in. The exit status is checked before the
 * report is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// The program from its first scene on a fresh data folder, replaying a new player's intro.
TEST(IntroReplay, AFreshInstallPlaysTheIntroFromTheSplashToLevelOne) {
  const std::string dir = testing::TempDir() + "/blastlab-intro-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string report = dir + "/report.json";
  const std::string command = std::string("'") + BLASTLAB_BINARY_PATH + "' --headless --input '" +
                              BLASTLAB_TEST_DATA_DIR + "/replays/intro-fresh.txt' --report '" + report +
                              "' --data-dir '" + dir + "/data' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(report);
  const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  // Removed once the report is in memory, ahead of the assertions that could leave the test early.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["scene"], "Game");
  EXPECT_EQ(r["level"], 1);
  EXPECT_EQ(r["mode"], "normal");
  EXPECT_EQ(r["money"], 30);
  const nlohmann::json& store = r["store"];
  // value with a null default turns a missing key into a plain mismatch; operator[] on a const
  // object needs the key to exist.
  EXPECT_EQ(store.value("Tutorial-normal", nlohmann::json()), 1);
  EXPECT_EQ(store.value("0-normal", nlohmann::json()), 4);
  std::vector<std::string> events;
  for (const auto& e : r["events"]) events.push_back(e["name"]);
  // Checks that each step was sent, not in which order; other events may lie between them.
  for (const char* step : {"01_GameStart", "03_FinishCinematic", "04_HoldTapScreen", "05_ReleasedTapScreen",
                           "LevelCompleted", "06_CompleteLevel", "07_TapNext"})
    EXPECT_NE(std::find(events.begin(), events.end(), step), events.end()) << step;
}

}  // namespace
