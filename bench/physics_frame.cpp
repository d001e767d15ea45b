// One engine frame of a pile of boxes against one bare Box2D step of the same pile: what the
// engine adds around the physics (syncing transforms, recording and delivering contacts, the
// frame's other work). Two piles: falling and landing (every body awake), and settled (most
// bodies asleep, where a bare step costs next to nothing). Both piles are made and stepped
// together, frame for frame, so they are always in the same state; their restarts (scene
// loads) are outside every measurement.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Figures.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessBackend.h"

namespace {

constexpr int kBoxes = 50;
constexpr float kStep = 1.0f / 60.0f;
// Steps of a fresh pile measured as awake: the boxes fall, land and pile up.
constexpr int kAwakeSteps = 90;
// Steps after which the pile has settled and most of it sleeps.
constexpr int kSettleSteps = 300;
constexpr int kAsleepSteps = 120;

// Five loose rows of ten: they drop a little, land on each other and go to sleep within
// four seconds (a tall narrow stack would keep rocking for much longer).
b2Vec2 BoxPosition(int i) {
  const int column = i % 10, row = i / 10;
  return b2Vec2(float(column) * 1.5f - 6.75f + float(row % 2) * 0.5f, 0.55f + float(row) * 1.05f);
}

std::string SceneJson() {
  std::string objects = R"({"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]})";
  for (int i = 0; i < kBoxes; ++i) {
    const b2Vec2 p = BoxPosition(i);
    objects += R"(,{"name":"Box)" + std::to_string(i) + R"(","position":[)" + std::to_string(p.x) + "," +
               std::to_string(p.y) + R"(],"components":[{"type":"BoxCollider2D"},{"type":"Rigidbody2D"}]})";
  }
  return R"({"objects":[)" + objects + "]}";
}

int AwakeBodies(b2World& world) {
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++awake;
  return awake;
}

class EnginePile {
 public:
  EnginePile()
      : engine_(engine::EngineConfig{}, std::make_unique<engine::HeadlessBackend>(kStep, glm::ivec2{960, 540}, false)),
        json_(SceneJson()) {
    Restart();
  }
  void Restart() { engine_.LoadSceneJson(json_, "bench pile"); }
  void Frame() { engine_.Step(kStep); }
  int awake() { return AwakeBodies(engine_.scene().physics()->box2d()); }

 private:
  engine::Engine engine_;
  std::string json_;
};

// The same bodies made directly: floor first, boxes as the engine makes them (a 4-point
// outline, unit mass, the engine's default friction and angular damping).
class RawPile {
 public:
  RawPile() { Restart(); }
  void Restart() {
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef floorDef;
    floorDef.position.Set(0, -0.5f);
    b2Body* floor = world_->CreateBody(&floorDef);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(10, 0.5f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    floorFixture.friction = 0.4f;
    floor->CreateFixture(&floorFixture);
    const b2Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < kBoxes; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = BoxPosition(i);
      def.angularDamping = 0.05f;
      b2Body* body = world_->CreateBody(&def);
      b2PolygonShape shape;
      shape.Set(corners, 4);
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.density = 1;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
    }
  }
  void Step() {
    world_->Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
  }
  int awake() { return AwakeBodies(*world_); }

 private:
  std::unique_ptr<b2World> world_;
};

// BENCH_PHYSICS_PROFILE=awake|asleep marks only that pile's engine frames for a profile (both
// by default), so the settled pile's few thousand instructions can be read on their own.
void TimedPair(const char* pile, int step, EnginePile& e, RawPile& r, bench::Samples& engineTimes,
               bench::Samples& rawTimes) {
  static const char* only = std::getenv("BENCH_PHYSICS_PROFILE");
  if (!only || std::strcmp(only, pile) == 0) {
    bench::TimePair(
        step, engineTimes, [&] { e.Frame(); }, rawTimes, [&] { r.Step(); });
    return;
  }
  // The same order as a profiled pair, neither of them marked.
  auto engineFrame = [&] { bench::TimeReference(engineTimes, [&] { e.Frame(); }); };
  auto rawStep = [&] { bench::TimeReference(rawTimes, [&] { r.Step(); }); };
  if (step % 2) {
    engineFrame();
    rawStep();
  } else {
    rawStep();
    engineFrame();
  }
}

void PrintRatios() {
  EnginePile enginePile;
  RawPile rawPile;
  bench::Samples engineAwake, rawAwake, engineAsleep, rawAsleep;
  int engineAwakeBodies = 0, rawAwakeBodies = 0;
  const int rounds = 6;
  for (int round = 0; round < rounds; ++round) {
    enginePile.Restart();
    rawPile.Restart();
    int step = 0;
    for (; step < kAwakeSteps; ++step) TimedPair("awake", step, enginePile, rawPile, engineAwake, rawAwake);
    for (; step < kSettleSteps; ++step) {
      enginePile.Frame();
      rawPile.Step();
    }
    engineAwakeBodies += enginePile.awake();
    rawAwakeBodies += rawPile.awake();
    for (; step < kSettleSteps + kAsleepSteps; ++step)
      TimedPair("asleep", step, enginePile, rawPile, engineAsleep, rawAsleep);
  }
  std::printf("%d boxes; settled pile: %.1f of them awake in the engine, %.1f in the bare world\n", kBoxes,
              double(engineAwakeBodies) / rounds, double(rawAwakeBodies) / rounds);
  bench::PrintTimes("engine frame, falling pile", engineAwake, "raw step", rawAwake);
  bench::PrintTimes("engine frame, settled pile", engineAsleep, "raw step", rawAsleep);
  bench::PrintRatio("engine_frame_over_raw_step_awake", engineAwake, rawAwake);
  bench::PrintRatio("engine_frame_over_raw_step_asleep", engineAsleep, rawAsleep);
}

// The settled pile on its own, for Google Benchmark's usual report.
void BM_EngineFrameSettled(benchmark::State& state) {
  EnginePile pile;
  for (int i = 0; i < kSettleSteps; ++i) pile.Frame();
  for (auto _ : state) pile.Frame();
}
BENCHMARK(BM_EngineFrameSettled);

void BM_RawStepSettled(benchmark::State& state) {
  RawPile pile;
  for (int i = 0; i < kSettleSteps; ++i) pile.Step();
  for (auto _ : state) pile.Step();
}
BENCHMARK(BM_RawStepSettled);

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
