// The frame of a blast with 20 receivers (the probe, the receivers, their pushes, the label
// and the particles it starts), and the frame after it, against a plain frame of the same
// scene settled (bodies at rest, nothing flying, no particles). Each round loads the scene
// afresh, lets it settle, times plain frames, charges a blast and times its release frame and
// the next one: every blast meets the same settled scene and every sample is interleaved.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Figures.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"

namespace {

constexpr int kReceivers = 20;
constexpr int kSettleFrames = 90;
constexpr int kPlainFramesPerRound = 3;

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
  BlastScene()
      : engine_(std::make_unique<engine::Engine>(
            engine::EngineConfig{},
            std::make_unique<engine::HeadlessBackend>(1.0f / 60.0f, glm::ivec2{960, 540}, false))),
        json_(SceneWithReceivers(kReceivers)) {}
  // A fresh scene, run until it is at rest.
  void LoadSettled() {
    engine_->LoadSceneJson(json_, "bench scene");
    engine_->RunFrames(kSettleFrames);
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint({0, 0, 0});
    centre_ = {s.x, s.y};
  }
  void Frame() { engine_->RunFrames(1); }
  // Places the indicator and lets it grow a little.
  void Press() {
    engine_->input().PointerDown(centre_);
    engine_->RunFrames(3);
  }
  // The release frame is the blast.
  void Release() {
    engine_->input().PointerUp(centre_);
    engine_->RunFrames(1);
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::string json_;
  glm::vec2 centre_{0, 0};
};

// BENCH_BLAST_PROFILE=plain|blast|after marks only that kind of frame for a profile (all
// three by default), so one kind's instructions can be read on their own.
template <class F>
void TimeFrame(const char* kind, bench::Samples& into, F&& work) {
  static const char* only = std::getenv("BENCH_BLAST_PROFILE");
  if (!only || std::strcmp(only, kind) == 0) bench::Time(into, work);
  else bench::TimeReference(into, work);
}

void PrintRatios() {
  BlastScene scene;
  bench::Samples plain, blast, after;
  const int rounds = 80;
  for (int i = 0; i < rounds; ++i) {
    scene.LoadSettled();
    for (int f = 0; f < kPlainFramesPerRound; ++f) TimeFrame("plain", plain, [&] { scene.Frame(); });
    scene.Press();
    TimeFrame("blast", blast, [&] { scene.Release(); });
    TimeFrame("after", after, [&] { scene.Frame(); });
  }
  std::printf("%d receivers, %d rounds\n", kReceivers, rounds);
  bench::PrintTimes("blast frame", blast, "settled plain frame", plain);
  bench::PrintTimes("frame after the blast", after, "settled plain frame", plain);
  bench::PrintRatio("blast_frame_over_plain_frame", blast, plain);
  bench::PrintRatio("after_blast_frame_over_plain_frame", after, plain);
}

// A plain frame of the settled scene on its own, for Google Benchmark's usual report.
void BM_SettledPlainFrame(benchmark::State& state) {
  BlastScene scene;
  scene.LoadSettled();
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_SettledPlainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::log().SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}
