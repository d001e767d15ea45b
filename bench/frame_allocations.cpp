// Heap allocations per frame, counted by replacing the program's allocator: a steady frame of a
// sandbox level (headless, and drawn into the offscreen surface), the release frame of a full
// blast and the frame after it. The reference, a bare Box2D step, allocates nothing (Box2D
// keeps its own pools), so each figure is the count itself: 0 is the goal for the steady
// frames and the frame after the blast.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Figures.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
// BENCH_ALLOCATION_TRACE=<figure> prints the call stack of every allocation counted for that
// figure (addresses for addr2line), to find where one comes from.
const char* traced = nullptr;
bool tracing = false;

void Count() {
  if (!counting.load(std::memory_order_relaxed)) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing) {
    counting = false;  // backtrace may allocate
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    static const char kEnd[] = "--\n";
    (void)!write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
    counting = true;
  }
}

void* Allocate(std::size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count();
  const std::size_t a = std::size_t(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 480;  // the last bounces and their sounds are over
constexpr int kSteadyFrames = 120;

long CountedFrame(engine::Engine& game, const char* figure) {
  tracing = traced && std::string(traced) == figure;
  allocations = 0;
  counting = true;
  game.Step(kFrame);
  counting = false;
  return allocations.load();
}

struct Counts {
  bench::Samples steady, blast, afterBlast;
};

void Measure(bool draw, int rounds, Counts& counts) {
  engine::Engine game(engine::EngineConfig{},
                      std::make_unique<engine::HeadlessBackend>(kFrame, glm::ivec2{960, 540}, draw));
  for (int round = 0; round < rounds; ++round) {
    game.LoadScene("Sandbox3");
    game.RunFrames(kSettleFrames);
    for (int i = 0; i < kSteadyFrames; ++i)
      counts.steady.Add(
          double(CountedFrame(game, draw ? "steady_drawn_frame_allocations" : "steady_frame_allocations")));
    // A full charge beside the pile, released: the blast, its label and its particles.
    const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint({-0.6f, -2.2f, 0});
    game.input().PointerDown({at.x, at.y});
    game.RunFrames(60);
    game.input().PointerUp({at.x, at.y});
    counts.blast.Add(double(CountedFrame(game, draw ? "blast_drawn_frame_allocations" : "blast_frame_allocations")));
    counts.afterBlast.Add(
        double(CountedFrame(game, draw ? "after_blast_drawn_frame_allocations" : "after_blast_frame_allocations")));
  }
}

void PrintFigures() {
  Counts headless, drawn;
  Measure(false, 3, headless);
  Measure(true, 1, drawn);  // drawing in software is slow: one round
  std::printf("heap allocations per frame of Sandbox3 (a bare Box2D step: 0)\n");
  bench::PrintValue("steady_frame_allocations", headless.steady.p50(), headless.steady.p99());
  bench::PrintValue("steady_drawn_frame_allocations", drawn.steady.p50(), drawn.steady.p99());
  bench::PrintValue("blast_frame_allocations", headless.blast.p50(), headless.blast.p99());
  bench::PrintValue("after_blast_frame_allocations", headless.afterBlast.p50(), headless.afterBlast.p99());
  bench::PrintValue("blast_drawn_frame_allocations", drawn.blast.p50(), drawn.blast.p99());
  bench::PrintValue("after_blast_drawn_frame_allocations", drawn.afterBlast.p50(), drawn.afterBlast.p99());
}

void BM_CountedSteadyFrame(benchmark::State& state) {
  engine::Engine game(engine::EngineConfig{},
                      std::make_unique<engine::HeadlessBackend>(kFrame, glm::ivec2{960, 540}, false));
  game.LoadScene("Sandbox3");
  game.RunFrames(kSettleFrames);
  long total = 0;
  for (auto _ : state) total += CountedFrame(game, "benchmark");
  state.counters["allocations"] = benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CountedSteadyFrame);

}  // namespace

int main(int argc, char** argv) {
  traced = std::getenv("BENCH_ALLOCATION_TRACE");
  engine::log().SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return 0;
}
