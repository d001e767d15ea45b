// Progress through kills: a child process plays (completes levels through the real session and
// the real store on disk) and is killed at a random instant, again and again. After each kill
// the store must open with no damage, hold every completion the child had seen return, and hold
// no half of one (money paid without its result, or a result without its money).
//
// A few dozen kills run with the tests; BLASTLAB_LONG_KILLS=500 runs as many for the figures.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/store/Store.h"
#include "game/data/StoreKeys.h"
#include "game/play/GameManager.h"
#include "game/support/PlayRig.h"

namespace {

namespace fs = std::filesystem;

int KillsToRun() {
  const char* long_run = std::getenv("BLASTLAB_LONG_KILLS");
  return long_run ? std::max(1, std::atoi(long_run)) : 30;
}

// The child: every completion pays 30 (three stars, a level never played) and records result
// 4 under its level, as one group. It reports each level on the pipe after the call returned.
[[noreturn]] void Play(const std::string& dataDir, int writeFd) {
  engine::log().SetEchoToStderr(false);
  engine::EngineConfig config;
  config.dataDir = dataDir;
  engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
  e.LoadSceneJson(testing_support::PlayScene(3, 3, ""), "kill scene");
  e.RunFrames(1);
  auto* manager = engine::FindObjectOfType<game::GameManager>();
  if (!manager) _exit(3);
  int level = 1;
  while (game::keys::LevelResult(level, "normal").Read() != 0) ++level;
  for (;; ++level) {
    game::keys::Level.Write(level);
    game::keys::Mode.Write("normal");
    manager->CompletedLevel();
    if (write(writeFd, &level, sizeof level) != sizeof level) _exit(4);
  }
}

struct Figures {
  int kills = 0, damaged = 0, lost = 0, torn = 0, completions = 0;
};

TEST(SaveKill, EveryConfirmedCompletionSurvivesAndNoneIsTorn) {
  const std::string dir = testing::TempDir() + "/blastlab-kill-" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 random(18);
  Figures f;
  int confirmed = 0;  // the highest level whose completion returned in a child
  const int kills = KillsToRun();
  for (int round = 0; round < kills; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      Play(dir, pipeFds[1]);
    }
    close(pipeFds[1]);
    // A random instant: one kill in four during start-up (the store's open), the others once
    // the child is playing, in the middle of whatever completion it is at.
    int level = 0;
    const bool inStartup = round % 4 == 0;
    if (!inStartup && read(pipeFds[0], &level, sizeof level) == sizeof level) {
      confirmed = std::max(confirmed, level);
      ++f.completions;
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, inStartup ? 60000 : 40000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
    while (read(pipeFds[0], &level, sizeof level) == sizeof level) {
      confirmed = std::max(confirmed, level);
      ++f.completions;
    }
    close(pipeFds[0]);
    ++f.kills;

    engine::log().ClearLines();
    engine::Store store;
    ASSERT_TRUE(store.Open(dir + "/progress.db")) << "round " << round;
    if (engine::log().Count("damaged", engine::LogLevel::Error) > 0) ++f.damaged;
    int results = 0;
    std::map<int, int> byLevel;
    for (const auto& entry : store.All()) {
      const auto dash = entry.key.find("-normal");
      if (dash == std::string::npos || entry.key.find_first_not_of("0123456789") != dash) continue;
      ++results;
      byLevel[std::stoi(entry.key.substr(0, dash))] = entry.i;
    }
    for (int n = 1; n <= confirmed; ++n)
      if (byLevel[n] != 4) ++f.lost;
    if (store.GetInt("money", 0) != 30 * results) ++f.torn;
    ASSERT_EQ(f.lost, 0) << "round " << round;
    ASSERT_EQ(f.torn, 0) << "round " << round << ": money " << store.GetInt("money", 0) << " for " << results;
  }
  EXPECT_EQ(f.damaged, 0);
  EXPECT_GT(f.completions, 0) << "the children played";
  std::printf(
      "kill test: %d kills, %d completions confirmed, %d levels stored, %d stores damaged, %d confirmed "
      "completions lost, %d torn groups\n",
      f.kills, f.completions, confirmed, f.damaged, f.lost, f.torn);
  fs::remove_all(dir);
}

}  // namespace
