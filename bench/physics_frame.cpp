// One engine frame of a pile of boxes against one bare Box2D step of the same pile: what the
// engine adds around the physics (syncing transforms, recording and delivering contacts, the
// frame's other work). Both piles are restarted together so they always are in the same state.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessBackend.h"

namespace {

constexpr int kBoxes = 50;
constexpr float kStep = 1.0f / 60.0f;
// Steps before a pile starts over: it falls, lands and settles (and partly sleeps) in this time.
constexpr int kRestartEvery = 240;

b2Vec2 BoxPosition(int i) {
  const int column = i % 5, row = i / 5;
  return b2Vec2(float(column) * 1.25f - 2.5f + float(row % 2) * 0.2f, 0.6f + float(row) * 1.1f);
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

class EnginePile {
 public:
  EnginePile()
      : engine_(engine::EngineConfig{}, std::make_unique<engine::HeadlessBackend>(kStep, glm::ivec2{540, 960}, false)),
        json_(SceneJson()) {
    Restart();
  }
  void Restart() {
    engine_.LoadSceneJson(json_, "bench pile");
    steps_ = 0;
  }
  void Frame() {
    if (steps_++ == kRestartEvery) Restart();
    engine_.Step(kStep);
  }
  bool restartDue() const { return steps_ == kRestartEvery; }

 private:
  engine::Engine engine_;
  std::string json_;
  int steps_ = 0;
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
    steps_ = 0;
  }
  void Step() {
    if (steps_++ == kRestartEvery) Restart();
    world_->Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
  }

 private:
  std::unique_ptr<b2World> world_;
  int steps_ = 0;
};

void BM_EngineFrame(benchmark::State& state) {
  EnginePile pile;
  for (auto _ : state) {
    if (pile.restartDue()) {
      state.PauseTiming();
      pile.Restart();
      state.ResumeTiming();
    }
    pile.Frame();
  }
}
BENCHMARK(BM_EngineFrame);

void BM_RawBox2DStep(benchmark::State& state) {
  RawPile pile;
  for (auto _ : state) pile.Step();
}
BENCHMARK(BM_RawBox2DStep);

// Both piles side by side, step for step, so that they are compared in the same states.
void PrintRatio() {
  using Clock = std::chrono::steady_clock;
  EnginePile enginePile;
  RawPile rawPile;
  double engineSeconds = 0, rawSeconds = 0;
  const int rounds = 10;
  for (int i = 0; i < rounds * kRestartEvery; ++i) {
    const auto t0 = Clock::now();
    enginePile.Frame();
    const auto t1 = Clock::now();
    rawPile.Step();
    const auto t2 = Clock::now();
    // The restarts (scene loads) are not part of a frame.
    if (i % kRestartEvery != 0) {
      engineSeconds += std::chrono::duration<double>(t1 - t0).count();
      rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
  }
  const double frames = rounds * (kRestartEvery - 1);
  std::printf("engine frame: %.2f us, raw Box2D step: %.2f us (%d boxes, mean over %.0f steps)\n",
              engineSeconds / frames * 1e6, rawSeconds / frames * 1e6, kBoxes, frames);
  std::printf("frame/raw ratio: %.3f\n", rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0);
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
