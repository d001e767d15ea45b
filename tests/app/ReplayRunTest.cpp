/*
 * Replays recorded inputs in the built program, one child process per run, and judges the runs by
 * their JSON reports. RunReplay prepares an empty folder, starts the program, reads the report and
 * deletes the folder, so no run sees the progress of another. One test checks that the recordings
 * still win, the other that a run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// Runs the program headless on a recorded input and reads its report.
nlohmann::json RunReplay(const std::string& scene, const std::string& input) {
  const std::string dir = testing::TempDir() + "/blastlab-replay-" + std::to_string(getpid()) + "-" + scene;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string report = dir + "/report.json";
  const std::string command = std::string("'") + BLASTLAB_BINARY_PATH + "' --headless --scene " + scene + " --input '" +
                              BLASTLAB_TEST_DATA_DIR + "/replays/" + input + "' --report '" + report +
                              "' --data-dir '" + dir + "/data' 2>/dev/null";
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
  // that returns one.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(report);
  // A missing or broken report becomes a discarded value instead of an exception.
  nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  std::filesystem::remove_all(dir);
  return r;
}

TEST(ReplayRun, RecordedInputsWinTheSandboxLevels) {
  struct Case {
    const char* scene;
    const char* input;
  };
  for (const Case& c : {Case{"Sandbox1", "sandbox1-win.txt"}, Case{"Sandbox2", "sandbox2-win.txt"},
                        Case{"Sandbox3", "sandbox3-win.txt"}, Case{"Sandbox4", "sandbox4-win.txt"}}) {
    const nlohmann::json r = RunReplay(c.scene, c.input);
    ASSERT_TRUE(r.is_object()) << c.scene;
    EXPECT_EQ(r["scene"], c.scene);
    EXPECT_EQ(r["completed"], true) << c.scene;
    EXPECT_EQ(r["gameOver"], false) << c.scene;
    EXPECT_EQ(r["targetsLeft"], 0) << c.scene;
    // Only a lower bound, so a new recording may win with another number of bombs.
    EXPECT_GE(r["bombsUsed"].get<int>(), 1) << c.scene;
    EXPECT_TRUE(r["log"].is_array());
    EXPECT_TRUE(r["store"].is_object());
    EXPECT_GT(r["frames"].get<int>(), 0);
  }
}

TEST(ReplayRun, SameInputsGiveTheSameRun) {
  const nlohmann::json a = RunReplay("Sandbox2", "sandbox2-win.txt");
  const nlohmann::json b = RunReplay("Sandbox2", "sandbox2-win.txt");
  EXPECT_EQ(a["frames"], b["frames"]);
  // Compared without tolerance: the same input must give the same simulated time to the last bit.
  EXPECT_EQ(a["seconds"], b["seconds"]);
  EXPECT_EQ(a["bombsUsed"], b["bombsUsed"]);
}

}  // namespace
