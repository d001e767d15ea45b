// A soak: random blasts, headless, through the sandbox levels again and again (a level that is
// won or out of bombs is started over). Run under the sanitizers it looks for memory errors and
// leaks in long play; it prints the resident memory at the start and the end, which should stay
// flat. A few hundred blasts run with the tests; BLASTLAB_SOAK_BLASTS=5000 for the figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

#include "engine/core/Runtime.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "support/TestGame.h"

namespace {

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int BlastsToRun() {
  const char* long_run = std::getenv("BLASTLAB_SOAK_BLASTS");
  return long_run ? std::max(1, std::atoi(long_run)) : 200;
}

TEST(Soak, ThousandsOfRandomBlastsPlaySafely) {
  testing_support::TestGame g(18);
  std::mt19937 random(18);
  std::uniform_real_distribution<float> x(-7, 7), y(-4, 4), hold(0.05f, 1.6f), wait(0.1f, 2.0f);
  const char* scenes[] = {"Sandbox1", "Sandbox2", "Sandbox3"};
  const int blasts = BlastsToRun();
  long startKb = 0;
  int restarts = 0, bombsUsed = 0;
  for (int n = 0; n < blasts; ++n) {
    game::GameManager* m = engine::FindObjectOfType<game::GameManager>();
    if (!m || m->isCompleted || m->isGameOver || !m->bombs || !m->bombs->areThereAnyBombs()) {
      if (m && m->bombs) bombsUsed += m->bombs->bombsUsed;
      ASSERT_TRUE(g.LoadScene(scenes[restarts++ % 3]));
      g.Frames(2);
    }
    const glm::vec2 at{x(random), y(random)};
    g.Press(at);
    g.Seconds(hold(random));
    g.Release(at);
    g.Seconds(wait(random));
    if (n == 20) startKb = ResidentKilobytes();  // after the first scenes and blasts warmed every cache
  }
  std::printf(
      "soak: %d presses, %d bombs used over %d level starts, resident memory %ld KB after 20, %ld KB at the end\n",
      blasts, bombsUsed, restarts, startKb, ResidentKilobytes());
  EXPECT_GT(bombsUsed, blasts / 4) << "the presses set blasts off";
}

}  // namespace
