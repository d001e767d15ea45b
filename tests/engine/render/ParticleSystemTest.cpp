/*
 * Runs ParticleSystem components in small headless games and checks how they emit, move, age,
 * stop, copy and draw. A test writes the system as JSON, loads it through SceneWith, advances the
 * game by frames or seconds, then reads particleCount(), particles() or a pixel. Births need a
 * frame to run, so tests step the game before they count. Several tests compare floats exactly,
 * because seeded runs and postponed particle steps must give the same bits.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "DrawnFrame.h"

namespace engine {
namespace {

using namespace render_test;
using testing_support::TestGame;

// `fields` is pasted in after the component's type and `object` after the name, so each must be a
// list of JSON members without a comma at either end.
std::string System(const std::string& name, const std::string& fields, const std::string& object = "") {
  return R"({"name": ")" + name + "\"" + (object.empty() ? "" : ", " + object) +
         R"(, "components": [{"type": "ParticleSystem", )" + fields + "}]}";
}

// Null once the object is gone. A pointer kept from here must not be used after a stop action has
// destroyed the object.
ParticleSystem* SystemOf(TestGame& g, const std::string& name) {
  GameObject* o = g.Find(name);
  return o ? o->GetComponent<ParticleSystem>() : nullptr;
}

TEST(ParticleSystemTest, BurstLivesItsLifetimeThenTheObjectGoes) {
  TestGame g;
  g.LoadSceneJson(SceneWith(System("Sparks", R"("main": {"duration": 1, "looping": false, "startLifetime": 0.5,
      "startSpeed": [1, 3], "stopAction": "Destroy"}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]})")));
  ASSERT_EQ(g.LogCount("test scene"), 0);
  ParticleSystem* ps = SystemOf(g, "Sparks");
  ASSERT_TRUE(ps);
  g.Frames(1);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isPlaying());
  // Just past the lifetime of 0.5 s but well short of the duration of 1 s: the particles are dead
  // while the system is still in its cycle.
  g.Seconds(0.55);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(g.Find("Sparks"));  // emission runs for the whole second
  // Now about 1.07 s in, with the cycle over and nothing alive, so the stop action has run.
  g.Seconds(0.5);
  EXPECT_FALSE(g.Find("Sparks"));
}

TEST(ParticleSystemTest, StopActionNoneKeepsTheObject) {
  TestGame g;
  // No stop action is given, so the object must outlast its system. Both ends of the count range
  // can come up.
  g.LoadSceneJson(SceneWith(System("Sparks", R"("main": {"duration": 0.2, "looping": false, "startLifetime": 0.1},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": [5, 8]}]})")));
  ParticleSystem* ps = SystemOf(g, "Sparks");
  g.Frames(1);
  EXPECT_GE(ps->particleCount(), 5);
  EXPECT_LE(ps->particleCount(), 8);
  // Well past the 0.3 s at which the last particle could die.
  g.Seconds(0.5);
  EXPECT_TRUE(g.Find("Sparks"));
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystemTest, RateOverTimeEmitsRateTimesSeconds) {
  const struct { float rate, seconds; } cases[] = {{10, 1}, {50, 2}, {7.5f, 4}, {200, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << "/s for " << c.seconds << " s");
    TestGame g;
    // The long duration and lifetime keep a cycle's end and deaths out of the count, so it equals
    // the births.
    g.LoadSceneJson(
        SceneWith(System("Smoke", R"("main": {"duration": 100, "startLifetime": 1000, "maxParticles": 100000},
        "emission": {"rateOverTime": )" +
                                      std::to_string(c.rate) + "}")));
    g.Seconds(c.seconds);
    // A slack of one allows for the fraction of a particle still owed at the end; the expected
    // counts are 10, 100, 30 and 100.
    EXPECT_NEAR(SystemOf(g, "Smoke")->particleCount(), c.rate * c.seconds, 1.0);
  }
}

TEST(ParticleSystemTest, RatesAndCountsPastTheirBoundsAreClampedWithALine) {
  TestGame g;
  // Each value out of bounds must log its own line, and the system must still run with the clamped
  // values.
  g.LoadSceneJson(
      SceneWith(System("Flood", R"("main": {"duration": 100, "startLifetime": 1000, "maxParticles": 2000000000},
      "emission": {"rateOverTime": 1e38, "rateOverDistance": -1, "bursts": [{"time": 0, "count": 99999999}]})")));
  EXPECT_EQ(g.LogCount("/maxParticles: 2000000000 is outside 0 to 10000"), 1);
  EXPECT_EQ(g.LogCount("/rateOverTime: "), 1);
  EXPECT_EQ(g.LogCount("/rateOverDistance: "), 1);
  EXPECT_EQ(g.LogCount("count 99999999 is more than 10000"), 1);
  g.Frames(3);  // a carry of 1e38 particles would be undefined when cast
  // The clamped burst alone fills the clamped cap, leaving no room for the rate's particles.
  EXPECT_EQ(SystemOf(g, "Flood")->particleCount(), 10000);
}

TEST(ParticleSystemTest, LoopingRepeatsBurstsEveryCycleAndStopEndsEmission) {
  TestGame g;
  g.LoadSceneJson(SceneWith(System("Fountain", R"("main": {"duration": 0.5, "looping": true, "startLifetime": 100},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 4}, {"time": 0.25, "count": 1}]})")));
  ParticleSystem* ps = SystemOf(g, "Fountain");
  g.Seconds(1.2);  // cycles start at 0, 0.5 and 1.0; the 0.25 burst fired twice
  EXPECT_EQ(ps->particleCount(), 3 * 4 + 2);
  // Stop ends emission at once, even though 14 particles are still alive; only Clear removes
  // those.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  g.Seconds(1);
  EXPECT_EQ(ps->particleCount(), 14);  // no more, and the live ones fly on
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  // Play begins a new cycle from its start: the burst at 0 fires in the next frame and the one at
  // 0.25 has yet to come.
  ps->Play();
  g.Frames(1);
  EXPECT_EQ(ps->particleCount(), 4);
}

// A looping system with nothing to emit keeps its cycle's time: a burst given to it later
// fires where the cycle is, not where it stood while idle.
TEST(ParticleSystemTest, AnIdleLoopKeepsItsCycleTime) {
  TestGame g;
  g.LoadSceneJson(SceneWith(System("Idle", R"("main": {"duration": 1, "looping": true, "startLifetime": 100},
      "emission": {"rateOverTime": 0})")));
  ParticleSystem* ps = SystemOf(g, "Idle");
  g.Seconds(1.6);  // 0.6 s into the second cycle
  // The cycle stands at 0.6, so the burst at 0.5 is already behind it and must wait for the next
  // round, while the one at 0.8 is still ahead.
  ps->emission.bursts = {ParticleBurst{0.5f, IntRange(3)}, ParticleBurst{0.8f, IntRange(5)}};
  g.Seconds(0.1);
  EXPECT_EQ(ps->particleCount(), 0);
  // The cycle goes from 0.7 to 0.9 and passes 0.8, which gives five.
  g.Seconds(0.2);
  EXPECT_EQ(ps->particleCount(), 5);
  // From 0.9 round to 0.6 of the next cycle: the burst at 0.5 adds three, and 0.8 is not reached
  // again.
  g.Seconds(0.7);  // past the next cycle's 0.5
  EXPECT_EQ(ps->particleCount(), 8);
}

TEST(ParticleSystemTest, StartDelayAndPlayOnAwake) {
  TestGame g;
  g.LoadSceneJson(SceneWith(
      System("Late",
             R"("main": {"startDelay": 0.5}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]})") +
      ", " + System("Idle", R"("main": {"playOnAwake": false}, "emission": {"rateOverTime": 100})")));
  // Still inside the delay of 0.5 s. The burst at time 0 counts from the end of the delay, so it
  // shows by 0.6 s.
  g.Seconds(0.4);
  EXPECT_EQ(SystemOf(g, "Late")->particleCount(), 0);
  EXPECT_EQ(SystemOf(g, "Idle")->particleCount(), 0);
  EXPECT_FALSE(SystemOf(g, "Idle")->isPlaying());
  g.Seconds(0.2);
  EXPECT_EQ(SystemOf(g, "Late")->particleCount(), 3);
  SystemOf(g, "Idle")->Play();
  // 100 a second for half a second, counted from Play and not from the loading of the scene.
  g.Seconds(0.5);
  EXPECT_NEAR(SystemOf(g, "Idle")->particleCount(), 50, 1);
}

TEST(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
  TestGame g;
  // The burst of 50 alone passes the cap, and the lifetime of 100 s means no death makes room for
  // more.
  g.LoadSceneJson(SceneWith(System("Capped", R"("main": {"maxParticles": 12, "startLifetime": 100},
      "emission": {"rateOverTime": 1000, "bursts": [{"time": 0, "count": 50}]})")));
  g.Seconds(1);
  ParticleSystem* ps = SystemOf(g, "Capped");
  EXPECT_EQ(ps->particleCount(), 12);
  // An emission asked for by code obeys the same cap, however large the request.
  ps->Emit(1000000000);
  EXPECT_EQ(ps->particleCount(), 12);
}

// Plays one seeded game whose system draws at random for nearly every setting, and returns the
// world positions in the order the system holds its particles. They are copied out because the
// game ends with this function.
std::vector<glm::vec2> PositionsAfter(std::uint32_t seed, double seconds) {
  TestGame g(seed);
  g.LoadSceneJson(SceneWith(System("Blast", R"("main": {"startLifetime": [1, 3], "startSpeed": [1, 5],
      "startSize": [0.1, 0.3], "startColor": ["#ff0000", "#ffff00"], "gravityModifier": 0.5},
      "emission": {"rateOverTime": 40, "bursts": [{"time": 0, "count": [10, 20]}]},
      "shape": {"shape": "Circle", "radius": 0.5, "arc": 180}, "velocityOverLifetime": {"x": [-1, 1], "y": [0, 2]})",
                                   R"("position": [1, -1])")));
  g.Seconds(seconds);
  std::vector<glm::vec2> out;
  const ParticleSystem* ps = SystemOf(g, "Blast");
  for (const auto& p : ps->particles()) out.push_back(ps->WorldPosition(p));
  return out;
}

TEST(ParticleSystemTest, SeededRunsRepeatExactly) {
  const auto a = PositionsAfter(7, 1.5), b = PositionsAfter(7, 1.5), c = PositionsAfter(8, 1.5);
  // Guards against comparing two nearly empty lists. The rate of 40 a second with lifetimes of at
  // least 1 s keeps about 40 alive.
  ASSERT_GT(a.size(), 20u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Exact equality on purpose: the same seed must repeat every bit.
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
  }
  bool differs = a.size() != c.size();
  // Stops at the first difference, and does not start when the sizes differ, so `c` is not read
  // past its end.
  for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i] != c[i];
  EXPECT_TRUE(differs);
}

// Gameplay's numbers are the same whether or not effects drew theirs: particles draw from the
// engine's effects stream, which a seed repeats too.
TEST(ParticleSystemTest, ParticlesNeverMoveGameplaysDraws) {
  // Plays the same seeded game with the burst or without it, stores the particles' positions, and
  // returns eight numbers drawn from the gameplay stream afterwards.
  auto run = [](bool emit, std::vector<glm::vec2>* positions) {
    TestGame g(5);
    g.LoadSceneJson(SceneWith(
        System("Sparks", std::string(R"("main": {"startLifetime": [1, 2], "startSpeed": [1, 3])") +
                             (emit ? "" : R"(, "playOnAwake": false)") +
                             R"(}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 100}]})")));
    // The burst has to be born before the draws below, or its random numbers could not disturb
    // them.
    g.Frames(3);
    for (const auto& p : SystemOf(g, "Sparks")->particles()) positions->push_back(p.position);
    std::vector<float> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(g.engine().random().value());
    return draws;
  };
  std::vector<glm::vec2> a, b, none;
  const auto withParticles = run(true, &a);
  EXPECT_EQ(withParticles, run(false, &none));
  EXPECT_EQ(withParticles, run(true, &b));
  // Without this, two empty lists would pass as a repeated run.
  ASSERT_EQ(a.size(), 100u);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(none.empty());
  // The play stream of seed 5 starts as a freshly seeded source does.
  Random fresh(5);
  EXPECT_EQ(withParticles.front(), fresh.value());
}

// Particles move when they are read or drawn: a run read at every frame and one read only at
// its end see the same positions and velocities to the bit, in either space, through slow
// motion, a turning emitter and waits longer than the system keeps steps for.
TEST(ParticleSystemTest, ReadingEveryFrameOrAtTheEndGivesTheSameParticles) {
  for (const char* space : {"World", "Local"}) {
    std::vector<ParticleSystem::Particle> seen[2];
    // Doubles as the index into `seen`: 0 is the run read only at its end, 1 the run read at every
    // frame.
    for (int readEveryFrame = 0; readEveryFrame < 2; ++readEveryFrame) {
      TestGame g(11);
      g.LoadSceneJson(SceneWith(System("Fire", std::string(R"("main": {"startLifetime": [0.2, 12], "startSpeed": [1, 4],
          "gravityModifier": 0.7, "maxParticles": 400, "simulationSpace": ")") +
                                                   space + R"("},
          "emission": {"rateOverTime": 30}, "velocityOverLifetime": {"x": [-1, 1], "y": [0, 2]})")));
      ParticleSystem* ps = SystemOf(g, "Fire");
      ASSERT_TRUE(ps);
      for (int frame = 0; frame < 1300; ++frame) {
        // Frames 400 to 699 run in slow motion, so the steps to catch up on differ in length.
        if (frame == 400) g.engine().time().timeScale = 0.3f;
        if (frame == 700) g.engine().time().timeScale = 1.0f;
        // Half a degree a frame, so particles are born in different directions; a birth worked out
        // late must still use the rotation of its own frame.
        ps->transform().SetLocalRotation(float(frame) * 0.5f);
        g.Frames(1);
        // Read for its effect alone: it brings the particles up to date in this frame.
        if (readEveryFrame) ps->particles();
      }
      // A copy, because the game that owns the particles ends with this pass of the loop.
      seen[readEveryFrame] = ps->particles();
    }
    // At 30 a second and a mean life of about 6 s there should be some 180, enough to make the
    // comparison mean something.
    ASSERT_GT(seen[0].size(), 50u) << space;
    ASSERT_EQ(seen[0].size(), seen[1].size()) << space;
    for (size_t i = 0; i < seen[0].size(); ++i) {
      EXPECT_EQ(seen[0][i].position, seen[1][i].position) << space << " particle " << i;
      EXPECT_EQ(seen[0][i].velocity, seen[1][i].velocity) << space << " particle " << i;
      EXPECT_EQ(seen[0][i].age, seen[1][i].age) << space << " particle " << i;
    }
  }
}

// A particle's age is its frames' seconds added up one by one, and it dies at the first frame
// that takes the sum to its lifetime, whether the frames keep one length (when the system
// knows each death at birth), change it (slow motion), or stop (a paused game).
TEST(ParticleSystemTest, AgesAndDeathsAreTheFramesSecondsAddedUp) {
  TestGame g(5);
  g.LoadSceneJson(SceneWith(System("Sparks", R"("main": {"duration": 3, "looping": false, "startLifetime": [0.02, 2.5],
      "startSpeed": 1, "maxParticles": 500}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 150},
      {"time": 0.4, "count": 20}, {"time": 1.2, "count": 150}]})")));
  ParticleSystem* ps = SystemOf(g, "Sparks");
  ASSERT_TRUE(ps);
  struct Expected {
    float age, lifetime;
  };
  // A model kept beside the system: each entry takes its lifetime and first age from the particle
  // at birth, and from then on is aged here alone.
  std::vector<Expected> expected;  // the living, in order of birth
  int bursts = 0;
  for (int frame = 0; frame < 260; ++frame) {
    // Slow motion in frames 20 to 39, a pause in frames 50 to 54, full speed otherwise.
    const float scale = frame >= 20 && frame < 40 ? 0.3f : frame >= 50 && frame < 55 ? 0.0f : 1.0f;
    g.engine().time().timeScale = scale;
    g.Frames(1);
    const float dt = g.engine().time().deltaTime;
    if (dt > 0) {
      // Added frame by frame, not multiplied out, since the float sum decides the exact frame of a
      // death.
      for (Expected& e : expected) e.age += dt;
      std::erase_if(expected, [](const Expected& e) { return e.age >= e.lifetime; });
    }
    // The dead have just left the model, so a higher count can only mean births, even in a frame
    // where others died.
    const bool born = ps->particleCount() > int(expected.size());
    // The particles are read only at births and every 25th frame; in between, the count has to be
    // right without a read.
    if (born || frame % 25 == 0) {
      const auto& now = ps->particles();
      ASSERT_GE(now.size(), expected.size()) << "frame " << frame;
      for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(now[i].lifetime, expected[i].lifetime) << "frame " << frame << " particle " << i;
        ASSERT_EQ(now[i].age, expected[i].age) << "frame " << frame << " particle " << i;
      }
      // The newborn stand behind the older particles, so the entries past the model's size are the
      // new ones.
      for (size_t i = expected.size(); i < now.size(); ++i) expected.push_back({now[i].age, now[i].lifetime});
      bursts += born;
    }
    // Checked in every frame, so a death one frame early or late fails here.
    ASSERT_EQ(ps->particleCount(), int(expected.size())) << "frame " << frame;
  }
  // The last burst at 1.2 s can live until 3.7 s; the 260 frames, less slow motion and pause, come
  // to about 4 s.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(bursts, 3);
}

TEST(ParticleSystemTest, GravityAndAddedVelocityMoveParticles) {
  TestGame g;
  g.LoadSceneJson(SceneWith(System("Drop", R"("main": {"startSpeed": 0, "startLifetime": 10, "gravityModifier": 1,
      "simulationSpace": "World"}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]},
      "shape": {"shape": "None"}, "velocityOverLifetime": {"x": 2, "y": 0})",
                                   R"("position": [0, 3])")));
  // The birth gets a frame of its own, so the second that follows holds whole steps only.
  g.Frames(1);
  ParticleSystem* ps = SystemOf(g, "Drop");
  ASSERT_EQ(ps->particleCount(), 1);
  g.Seconds(1);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
  EXPECT_NEAR(ps->WorldPosition(p).x, 2.0f, 0.01f);
  EXPECT_NEAR(ps->WorldPosition(p).y, 3 - 0.5f * 9.81f, 0.15f);  // stepped, not exact
  // Exactly the steps of the frames after its birth, one per frame.
  const float dt = g.engine().time().deltaTime;
  glm::vec2 velocity{0, 0}, position{0, 3};
  for (int frame = 0; frame < 60; ++frame) {
    // Velocity first, then position with the new velocity. The other order would give different
    // bits and a shorter fall.
    velocity += glm::vec2(0, ParticleSystem::kGravity) * dt;
    // The added velocity moves the particle but is kept out of its own `velocity`, which is why
    // the check below expects no 2 in x.
    position += (velocity + glm::vec2(2, 0)) * dt;
  }
  EXPECT_EQ(p.velocity, velocity);
  EXPECT_EQ(p.position, position);
}

TEST(ParticleSystemTest, SlowMotionSlowsParticles) {
  TestGame g;
  g.LoadSceneJson(
      SceneWith(System("Sparks", R"("main": {"startLifetime": 1, "startSpeed": 1, "looping": false, "duration": 1},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]})")));
  g.engine().time().timeScale = 0.5f;
  // Seconds here are those of the game's frames before scaling: 1.5 at half speed age the
  // particles by 0.75.
  g.Seconds(1.5);
  EXPECT_EQ(SystemOf(g, "Sparks")->particleCount(), 10);  // 0.75 s of their second
  g.engine().time().timeScale = 0;
  // At a scale of 0 they do not age, however long the wait.
  g.Seconds(5);
  EXPECT_EQ(SystemOf(g, "Sparks")->particleCount(), 10);
  g.engine().time().timeScale = 1;
  // 0.75 + 0.3 = 1.05, past their lifetime of 1.
  g.Seconds(0.3);
  EXPECT_EQ(SystemOf(g, "Sparks")->particleCount(), 0);
}

TEST(ParticleSystemTest, CircleShapeStaysInsideItsRadiusAndArc) {
  // The second case names no shape and still gets a circle; a thickness of 0 puts births on the
  // rim, so its least radius equals the full one.
  const struct {
    const char* shape;
    float minRadius;
  } cases[] = {{R"({"shape": "Circle", "radius": 2, "arc": 90})", 0},
               {R"({"radius": 2, "arc": 90, "radiusThickness": 0})", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    TestGame g;
    g.LoadSceneJson(
        SceneWith(System("Ring",
                         std::string(R"("main": {"startSpeed": 0, "startLifetime": 10, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 200}]}, "shape": )") +
                             c.shape,
                         R"("position": [1, 1])")));
    g.Frames(1);
    const ParticleSystem* ps = SystemOf(g, "Ring");
    ASSERT_EQ(ps->particleCount(), 200);
    for (const auto& p : ps->particles()) {
      // Taken relative to the emitter at (1, 1), so that the radius and the quarter can be read
      // off directly.
      const glm::vec2 d = ps->WorldPosition(p) - glm::vec2(1, 1);
      const float r = std::sqrt(d.x * d.x + d.y * d.y);
      ASSERT_LE(r, 2.0001f);
      ASSERT_GE(r, c.minRadius - 0.0001f);
      ASSERT_GE(d.x, -1e-4f);  // the first quarter
      ASSERT_GE(d.y, -1e-4f);
    }
  }
}

// RightHalf is two units wide, opaque only on its right: emission stays there, or on the
// left when the renderer mirrors it.
TEST(ParticleSystemTest, EmitsFromTheOpaquePixelsOfASprite) {
  // The sprite may be named by the shape, or be found on the object's renderer when the shape
  // names none; the last case also takes over the renderer's flip.
  const struct {
    const char* shape;
    const char* renderer;
    bool right;
  } cases[] = {
      {R"({"shape": "Sprite", "sprite": "Art/Test/RightHalf"})", "", true},
      {R"({"shape": "Sprite"})", R"({"type": "SpriteRenderer", "sprite": "Art/Test/RightHalf"})", true},
      {R"({"shape": "SpriteRenderer"})", R"({"type": "SpriteRenderer", "sprite": "Art/Test/RightHalf", "flipX": true})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    TestGame g;
    // An empty renderer text adds no component and no comma, which would break the JSON.
    const std::string extra = *c.renderer ? std::string(", ") + c.renderer : "";
    g.LoadSceneJson(
        SceneWith(R"({"name": "Bomb", "position": [0, 1], "scale": 2, "components": [{"type": "ParticleSystem",
        "main": {"startSpeed": 0, "startLifetime": 10, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 300}]}, "shape": )" +
                  std::string(c.shape) + "}" + extra + "]}"));
    ASSERT_EQ(g.LogCount("test scene"), 0);
    g.Frames(1);
    const ParticleSystem* ps = SystemOf(g, "Bomb");
    ASSERT_EQ(ps->particleCount(), 300);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : ps->particles()) {
      const glm::vec2 w = ps->WorldPosition(p);
      minX = std::min(minX, w.x);
      maxX = std::max(maxX, w.x);
      ASSERT_LE(std::abs(w.y - 1), 1.0001f);  // one unit high, scaled by two
    }
    // Scaled by two, the sprite spans -2 to 2 and its opaque half 0 to 2. With 300 births some
    // should land beyond 1.8, which shows that the whole half is used and not just its middle.
    if (c.right) {
      EXPECT_GE(minX, -0.001f);
      EXPECT_LE(maxX, 2.001f);
      EXPECT_GT(maxX, 1.8f);
    } else {
      EXPECT_LE(maxX, 0.001f);
      EXPECT_GE(minX, -2.001f);
      EXPECT_LT(minX, -1.8f);
    }
  }
}

TEST(ParticleSystemTest, LocalParticlesMoveWithTheirObject) {
  TestGame g;
  g.LoadSceneJson(
      SceneWith(System("Trail", R"("main": {"startSpeed": 0, "startLifetime": 10},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}, "shape": {"shape": "None"})") +
                ", " + System("Wake", R"("main": {"startSpeed": 0, "startLifetime": 10, "simulationSpace": "World"},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}, "shape": {"shape": "None"})")));
  g.Frames(1);
  // Moved after the birth with no frame in between: the local particle must follow through the
  // object's present transform, while the world one stays where it was born.
  for (const char* name : {"Trail", "Wake"}) g.Find(name)->transform().SetPosition({3, 4, 0});
  const ParticleSystem* local = SystemOf(g, "Trail");
  const ParticleSystem* world = SystemOf(g, "Wake");
  EXPECT_EQ(local->WorldPosition(local->particles()[0]), glm::vec2(3, 4));
  EXPECT_EQ(world->WorldPosition(world->particles()[0]), glm::vec2(0, 0));
}

TEST(ParticleSystemTest, CopiesKeepEverySetting) {
  TestGame g;
  g.LoadSceneJson(SceneWith(
      System("Sparks", R"("main": {"duration": 2, "startColor": ["#ff0000", "#00ff00"], "stopAction": "Destroy",
      "maxParticles": 7}, "emission": {"bursts": [{"time": 0.5, "count": [2, 3]}]}, "colorOverLifetime": {"endAlpha": 0.25},
      "sizeOverLifetime": {"endMultiplier": 2}, "texture": "Art/Test/Square", "sortingLayer": "Effects", "sortingOrder": 3)")));
  ASSERT_EQ(g.LogCount("test scene"), 0);
  // The copy is read before it has run a frame, so these are the settings as copied.
  const ParticleSystem* copy = Instantiate(g.Find("Sparks"))->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(copy->main.duration, 2);
  EXPECT_EQ(copy->main.startColor.max, (Color{0, 1, 0, 1}));
  EXPECT_EQ(copy->main.stopAction, ParticleStopAction::Destroy);
  EXPECT_EQ(copy->main.maxParticles, 7);
  ASSERT_EQ(copy->emission.bursts.size(), 1u);
  EXPECT_EQ(copy->emission.bursts[0].count.max, 3);
  EXPECT_TRUE(copy->colorOverLifetime.enabled);
  EXPECT_FLOAT_EQ(copy->colorOverLifetime.endAlpha, 0.25f);
  // Only an end alpha was given, so the colour itself must stay unset in the copy too.
  EXPECT_FALSE(copy->colorOverLifetime.hasEndColor);
  EXPECT_TRUE(copy->sizeOverLifetime.enabled);
  // A module missing from the JSON stays off and is not switched on by copying.
  EXPECT_FALSE(copy->velocityOverLifetime.enabled);
  EXPECT_TRUE(copy->texture);
  EXPECT_EQ(copy->sortingLayerIndex(), 3);
  EXPECT_EQ(copy->sortingOrder(), 3);
}

TEST(ParticleSystemTest, AuthoringMistakesNameTheirPlace) {
  // Each `line` starts with the path below the component, so the log leads to the exact field or
  // list entry.
  const struct {
    const char* fields;
    const char* line;
  } cases[] = {
      {R"("main": {"startSped": 1})", "/main/startSped: the main module has no field 'startSped'"},
      {R"("main": {"startSpeed": [1, 2, 3]})", "/main/startSpeed: expected a number, [min, max]"},
      {R"("main": {"simulationSpace": "Screen"})", "/main/simulationSpace: expected one of: Local, World"},
      {R"("emission": {"bursts": [{"time": 0, "count": -4}]})", "/emission/bursts/0/count"},
      {R"("shape": {"shape": "Cone"})", "/shape/shape: expected one of: None, Circle, Sprite, SpriteRenderer"},
      {R"("shape": {"sprite": "Art/Missing"})", "/shape/sprite: no sprite at 'Art/Missing'"},
      {R"("main": {"startColor": ["#ff0000", "blue"]})", "/main/startColor/1"},
      {R"("colorOverLifetime": 3)", "/colorOverLifetime: expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    TestGame g;
    g.LoadSceneJson(std::string(R"({"objects": [{"name": "P", "components": [{"type": "ParticleSystem", )") + c.fields +
                    "}]}]}");
    // Just one line for each mistake, with no further complaints caused by it.
    EXPECT_EQ(g.LogCount("test scene"), 1);
    EXPECT_EQ(g.LogCount(std::string("test scene: /objects/0/components/0") + c.line), 1);
    g.Frames(3);  // whatever was read still runs
  }
}

TEST(ParticleSystemTest, DrawsItsParticlesFadingOverTheirLife) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(
      SceneWith(System("Glow", R"("main": {"startSpeed": 0, "startLifetime": 1, "startSize": 1, "startColor": "#ff0000",
      "duration": 5}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}, "shape": {"shape": "None"},
      "texture": "Art/Test/Square", "colorOverLifetime": {"startAlpha": 1, "endAlpha": 0})")));
  g.Frames(1);
  // A square of size 1 reaches 0.5 from the origin, so this point is inside it; after one frame it
  // has hardly faded.
  const Rgba fresh = WorldPixel(g, 0.3f, 0.3f);
  EXPECT_GT(fresh.r, 240);
  g.Seconds(0.5);
  const Rgba half = WorldPixel(g, 0, 0);
  // Halfway through its life the alpha is about 0.5, and red over black gives about 128.
  EXPECT_NEAR(half.r, 128, 8);
  EXPECT_EQ(half.g, 0);
  EXPECT_EQ(WorldPixel(g, 0.6f, 0), kBlack);
  // Past the lifetime of 1 s, and long before the cycle of 5 s could fire the burst again.
  g.Seconds(0.6);
  EXPECT_EQ(WorldPixel(g, 0, 0), kBlack);
}

}  // namespace
}  // namespace engine
