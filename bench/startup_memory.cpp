// Start to first frame and peak memory of the game in its window against a bare SDL2 program
// that opens the same window with the same flags (bench/reference/bare_window.cpp). Each run
// is a fresh process, started and waited for here, the game and the reference taking turns;
// the time is from the start of the process to its exit after one presented frame (both quit
// at once), the memory is the process's peak resident set.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"

namespace {

struct Run {
  double seconds = 0;
  double peakKb = 0;
  bool ok = false;
};

Run Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = bench::Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (std::FILE* devnull = std::fopen("/dev/null", "w")) {
      dup2(fileno(devnull), STDOUT_FILENO);
      dup2(fileno(devnull), STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  Run run;
  if (pid < 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = bench::SecondsSince(t0);
  run.peakKb = double(usage.ru_maxrss);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void PrintRatios() {
  // Both programs see the same display; without one (CI) both draw on SDL's dummy driver.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string dataDir =
      (std::filesystem::temp_directory_path() / ("blastlab-bench-start-" + std::to_string(getpid()))).string();
  const std::vector<std::string> game = {BLASTLAB_GAME_PATH, "--frames",   "1",    "--size",
                                         "960x540",          "--data-dir", dataDir};
  const std::vector<std::string> bare = {BLASTLAB_BARE_WINDOW_PATH};
  bench::Samples gameTime, bareTime, gameMemory, bareMemory;
  const int rounds = 8;
  for (int i = 0; i < rounds; ++i) {
    const Run g = Spawn(game);
    const Run b = Spawn(bare);
    if (!g.ok || !b.ok) {
      std::printf("a run failed (game %s, bare window %s)\n", g.ok ? "ok" : "failed", b.ok ? "ok" : "failed");
      continue;
    }
    gameTime.Add(g.seconds);
    bareTime.Add(b.seconds);
    gameMemory.Add(g.peakKb);
    bareMemory.Add(b.peakKb);
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  bench::PrintTimes("game start to first frame", gameTime, "bare window", bareTime);
  std::printf("peak memory: game p50 %.0f KiB, bare window p50 %.0f KiB\n", gameMemory.p50(), bareMemory.p50());
  bench::PrintRatio("start_to_first_frame_over_bare_window", gameTime, bareTime);
  bench::PrintRatio("peak_memory_over_bare_window", gameMemory, bareMemory);
}

void BM_BareWindowStart(benchmark::State& state) {
  for (auto _ : state) Spawn({BLASTLAB_BARE_WINDOW_PATH});
}
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}
