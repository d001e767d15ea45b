// One blast with 20 receivers (probe, receivers, forces, label, particles) and the frame
// after it, against two frames of the same scene without a blast.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"

namespace {

std::string SceneWithReceivers(int count) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    const float a = float(i) * 6.2831853f / float(count);
    objects += R"(,{"name":"R)" + std::to_string(i) + R"(","position":[)" + std::to_string(std::cos(a) * 0.9f) + "," +
               std::to_string(std::sin(a) * 0.9f) + R"(,0],"components":[{"type":"Rigidbody2D","gravityScale":0},
               {"type":"CircleCollider2D","radius":0.12},{"type":"ExplosionForce2D"}]})";
  }
  return R"({"objects":[{"template":"Templates/Play/PlayScene",
    "set":[{"object":"GameManager","type":"GameManager","fields":{"editorMode":true}}]},
    {"name":"Level","components":[{"type":"LevelData","bombs":5}]})" +
         objects + "]}";
}

class BlastScene {
 public:
  BlastScene() {
    engine::EngineConfig config;
    engine_ = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
    Reload();
  }
  void Reload() {
    engine_->LoadSceneJson(SceneWithReceivers(20), "bench scene");
    engine_->RunFrames(2);
    const engine::Camera* cam = engine::Camera::main();
    const glm::vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    centre_ = {s.x, s.y};
  }
  // Places the indicator and lets it grow a little (not measured).
  void Press() {
    engine_->input().PointerDown(centre_);
    engine_->RunFrames(3);
  }
  // The release frame (the blast) and the frame after it.
  void ReleaseAndFollow() {
    engine_->input().PointerUp(centre_);
    engine_->RunFrames(2);
  }
  void TwoFrames() { engine_->RunFrames(2); }
  // Bodies drift away after many blasts; start again from time to time.
  void Settle() {
    engine_->RunFrames(30);  // the released indicator and particles go
    if (++blasts_ % 4 == 0) Reload();  // a level has a handful of bombs
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
  glm::vec2 centre_{0, 0};
  int blasts_ = 0;
};

void BM_BlastAndNextFrame(benchmark::State& state) {
  BlastScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Press();
    state.ResumeTiming();
    scene.ReleaseAndFollow();
    state.PauseTiming();
    scene.Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BlastAndNextFrame)->Unit(benchmark::kMicrosecond);

void BM_TwoPlainFrames(benchmark::State& state) {
  BlastScene scene;
  for (auto _ : state) scene.TwoFrames();
}
BENCHMARK(BM_TwoPlainFrames)->Unit(benchmark::kMicrosecond);

void PrintRatio() {
  using Clock = std::chrono::steady_clock;
  BlastScene scene;
  double blast = 0, plain = 0;
  const int rounds = 60;
  for (int i = 0; i < rounds; ++i) {
    scene.Settle();
    const auto t0 = Clock::now();
    scene.TwoFrames();
    const auto t1 = Clock::now();
    scene.Press();
    const auto t2 = Clock::now();
    scene.ReleaseAndFollow();
    const auto t3 = Clock::now();
    plain += std::chrono::duration<double>(t1 - t0).count();
    blast += std::chrono::duration<double>(t3 - t2).count();
  }
  std::printf("blast + next frame: %.1f us, two plain frames: %.1f us (20 receivers, %d rounds)\n",
              blast / rounds * 1e6, plain / rounds * 1e6, rounds);
  std::printf("blast/plain ratio: %.3f\n", plain > 0 ? blast / plain : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  engine::log().SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio();
  return 0;
}
