// A headless replay of each sandbox level (the recorded winning inputs of the tests) against a
// bare Box2D loop of the same world: the raw loop is built from the engine's world after the
// scene loads, steps as often as the engine stepped, and takes up the engine's body states
// after each touch and every second (and gains or loses the bodies the game made or destroyed),
// so both simulate the same motion. Frames are timed interleaved; the figure is the replay's
// speed over the raw loop's (raw time over engine time), so 1 means the engine adds nothing.
// For a profile of one stretch: BENCH_LEVEL=N runs only SandboxN, and BENCH_PROFILE=A-B
// marks for callgrind only the frames that start between A and B seconds of game time
// (B may be left out: to the end), still timing every frame. BENCH_TRACE=1 prints every
// frame's engine and raw-loop microseconds and physics steps to stderr ("T frame engine raw steps").
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Figures.h"
#include "app/Replay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessBackend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTailSeconds = 6.0;  // as the program's replays: the last blast plays out
constexpr int kResyncFrames = 60;
constexpr int kSandboxes = 4;

// The engine's world copied body by body, and kept in step with it on request.
class RawMirror {
 public:
  explicit RawMirror(b2World& source) : source_(source), world_(source.GetGravity()) { Sync(); }

  void Step(int steps) {
    for (int i = 0; i < steps; ++i)
      world_.Step(kFrame, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
  }

  // Bodies made or destroyed by the game follow; every kept body takes up the engine's state.
  void Sync() {
    std::unordered_set<const b2Body*> live;
    for (b2Body* b = source_.GetBodyList(); b; b = b->GetNext()) {
      live.insert(b);
      auto it = copies_.find(b);
      b2Body* copy = it == copies_.end() ? Copy(*b) : it->second;
      copy->SetTransform(b->GetPosition(), b->GetAngle());
      copy->SetLinearVelocity(b->GetLinearVelocity());
      copy->SetAngularVelocity(b->GetAngularVelocity());
      copy->SetEnabled(b->IsEnabled());
      copy->SetAwake(b->IsAwake());
    }
    for (auto it = copies_.begin(); it != copies_.end();) {
      if (live.count(it->first)) {
        ++it;
      } else {
        world_.DestroyBody(it->second);
        it = copies_.erase(it);
      }
    }
  }

  int bodyCount() const { return world_.GetBodyCount(); }

 private:
  b2Body* Copy(const b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.gravityScale = b.GetGravityScale();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.allowSleep = b.IsSleepingAllowed();
    b2Body* copy = world_.CreateBody(&def);
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      b2CircleShape circle;
      b2PolygonShape polygon;
      b2EdgeShape edge;
      b2ChainShape chain;
      switch (f->GetType()) {
        case b2Shape::e_circle:
          circle = *static_cast<const b2CircleShape*>(f->GetShape());
          fd.shape = &circle;
          break;
        case b2Shape::e_polygon:
          polygon = *static_cast<const b2PolygonShape*>(f->GetShape());
          fd.shape = &polygon;
          break;
        case b2Shape::e_edge:
          edge = *static_cast<const b2EdgeShape*>(f->GetShape());
          fd.shape = &edge;
          break;
        case b2Shape::e_chain: {
          const auto* c = static_cast<const b2ChainShape*>(f->GetShape());
          chain.CreateChain(c->m_vertices, c->m_count, c->m_prevVertex, c->m_nextVertex);
          fd.shape = &chain;
          break;
        }
        default: continue;
      }
      copy->CreateFixture(&fd);
    }
    b2MassData mass;
    b.GetMassData(&mass);
    if (b.GetType() == b2_dynamicBody) copy->SetMassData(&mass);
    copies_[&b] = copy;
    return copy;
  }

  b2World& source_;
  b2World world_;
  std::unordered_map<const b2Body*, b2Body*> copies_;
};

struct LevelTimes {
  bench::Samples engine, raw;
  double engineTotal = 0, rawTotal = 0;
};

void ReplayOnce(const std::string& scene, const std::string& replayFile, LevelTimes& times) {
  engine::Engine game(engine::EngineConfig{},
                      std::make_unique<engine::HeadlessBackend>(kFrame, glm::ivec2{960, 540}, false));
  app::Replay replay;
  if (!replay.Load(replayFile)) {
    std::fprintf(stderr, "no replay %s\n", replayFile.c_str());
    return;
  }
  size_t eventsSeen = 0;
  game.SetFrameStartHook([&](engine::Engine& e) { replay.Apply(e); });
  game.LoadScene(scene);
  game.RunFrames(1);  // the scene's bodies are made in its first frame
  RawMirror raw(game.scene().physics()->box2d());
  for (int frame = 0; !(replay.finished() && game.time().time > replay.lastTime() + kTailSeconds); ++frame) {
    engine::PhysicsWorld& physics = *game.scene().physics();
    const long stepsBefore = physics.stepCount();
    const int bodiesBefore = physics.box2d().GetBodyCount();
    // The raw loop follows the engine (it steps as often as the engine just did), so the
    // order is fixed here.
    static const char* profile = std::getenv("BENCH_PROFILE");
    static const double profileFrom = profile ? std::atof(profile) : 0;
    static const double profileTo =
        profile && std::strchr(profile, '-') ? std::atof(std::strchr(profile, '-') + 1) : 1e9;
    const double now = game.time().time;
    if (profile && !(now >= profileFrom && now < profileTo))
      times.engineTotal += bench::TimeReference(times.engine, [&] { game.Step(kFrame); });
    else times.engineTotal += bench::Time(times.engine, [&] { game.Step(kFrame); });
    const int steps = int(physics.stepCount() - stepsBefore);
    times.rawTotal += bench::TimeReference(times.raw, [&] { raw.Step(steps); });
    static const bool trace = std::getenv("BENCH_TRACE") != nullptr;
    if (trace)
      std::fprintf(stderr, "T %d %.3f %.3f %d\n", frame, times.engine.last() * 1e6, times.raw.last() * 1e6, steps);
    // Not timed: the raw world takes up what the game did to its bodies.
    const size_t seen =
        size_t(std::count_if(replay.events().begin(), replay.events().end(),
                             [&](const app::ReplayEvent& ev) { return ev.seconds <= game.time().time; }));
    if (seen != eventsSeen || physics.box2d().GetBodyCount() != bodiesBefore || frame % kResyncFrames == 0) {
      eventsSeen = seen;
      raw.Sync();
    }
  }
}

void PrintRatios() {
  const int rounds = 3;
  for (int level = 1; level <= kSandboxes; ++level) {
    if (const char* only = std::getenv("BENCH_LEVEL"); only && std::atoi(only) != level) continue;
    const std::string scene = "Sandbox" + std::to_string(level);
    const std::string file = std::string(BLASTLAB_REPLAY_DIR) + "/sandbox" + std::to_string(level) + "-win.txt";
    LevelTimes times;
    for (int i = 0; i < rounds; ++i) ReplayOnce(scene, file, times);
    std::printf("%s replay: engine %.1f ms, raw loop %.1f ms over %d runs (whole-run speed %.3f); ", scene.c_str(),
                times.engineTotal * 1e3, times.rawTotal * 1e3, rounds, bench::Ratio(times.rawTotal, times.engineTotal));
    bench::PrintTimes("engine frame", times.engine, "raw loop frame", times.raw);
    const std::string figure = "replay_speed_over_raw_loop_" + scene;
    // Speed, not time: the raw loop's time over the engine's.
    bench::PrintRatio(figure.c_str(), times.raw, times.engine);
  }
}

void BM_Sandbox3Replay(benchmark::State& state) {
  const std::string file = std::string(BLASTLAB_REPLAY_DIR) + "/sandbox3-win.txt";
  for (auto _ : state) {
    LevelTimes times;
    ReplayOnce("Sandbox3", file, times);
  }
}
BENCHMARK(BM_Sandbox3Replay)->Unit(benchmark::kMillisecond);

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
