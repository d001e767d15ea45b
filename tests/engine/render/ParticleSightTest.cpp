// Particles nobody could ever see are not born.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "support/TestGame.h"

namespace engine {
namespace {

using testing_support::TestGame;

// A 960 x 540 screen and a camera of size 5 at the origin: the view is x in +-8.89, y in +-5.
constexpr float kHalfWidth = 5.0f * 960.0f / 540.0f, kHalfHeight = 5.0f;

std::string Scene(const std::string& emitter, bool camera = true) {
  const std::string cam =
      camera
          ? R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5}]},)"
          : "";
  return R"({"objects": [)" + cam + emitter + "]}";
}

// One burst of 100 at the start of the cycle, on a system in world space unless `main` says;
// `renderer` is another component of the emitter, `object` more fields of it.
std::string Burst(const glm::vec2& at, const std::string& main, const std::string& more = "",
                  const std::string& object = "", const std::string& renderer = "") {
  return R"({"name": "Emitter", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]" +
         (object.empty() ? "" : ", " + object) + R"(, "components": [)" + (renderer.empty() ? "" : renderer + ", ") +
         R"({"type": "ParticleSystem", "main": {"duration": 1, "looping": false, "startLifetime": 1,
            "simulationSpace": "World", "maxParticles": 1000, )" +
         main + R"(}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 100}]})" + more + "}]}";
}

int BornInFirstFrame(const std::string& scene) {
  TestGame g;
  g.LoadSceneJson(scene);
  EXPECT_EQ(g.LogCount("test scene"), 0);
  g.Frames(1);
  return g.Find("Emitter")->GetComponent<ParticleSystem>()->particleCount();
}

// Each case puts the emitter 8 units off one edge of the view, where one of its settings alone
// can carry a particle (or a particle's picture) into view: it must still emit there. 100 units
// off, nothing it makes can ever be seen, so it makes nothing.
TEST(ParticleSight, EmitsWhereAParticleCouldReachTheViewAndNowhereElse) {
  const glm::vec2 below{0, -kHalfHeight}, above{0, kHalfHeight}, right{kHalfWidth, 0}, left{-kHalfWidth, 0};
  const char* small = R"("startSpeed": 0, "startSize": 0.1)";
  struct Case {
    const char* what;
    glm::vec2 edge, away;  // an edge of the view, and the way out of it
    std::string main, more = "", object = "", renderer = "";
  };
  const Case cases[] = {
      {"start speed", right, {1, 0}, R"("startSpeed": 10, "startSize": 0.1)"},
      {"start speed below", below, {0, -1}, R"("startSpeed": [-10, 1], "startSize": 0.1)"},
      {"gravity", above, {0, 1}, std::string(small) + R"(, "gravityModifier": 2)"},
      {"added velocity", below, {0, -1}, small, R"(, "velocityOverLifetime": {"x": 0, "y": [9, 10]})"},
      {"start size", left, {-1, 0}, R"("startSpeed": 0, "startSize": 20)"},
      {"size over lifetime",
       below,
       {0, -1},
       R"("startSpeed": 0, "startSize": 2)",
       R"(, "sizeOverLifetime": {"endMultiplier": 10})"},
      {"circle radius", above, {0, 1}, small, R"(, "shape": {"shape": "Circle", "radius": 10})"},
      {"scaled circle", right, {1, 0}, small, R"(, "shape": {"shape": "Circle", "radius": 2})", R"("scale": 5)"},
      // RightHalf is two units wide and opaque on its right half: scaled by ten, its right
      // edge is ten units right of the emitter.
      {"sprite shape",
       left,
       {-1, 0},
       small,
       R"(, "shape": {"shape": "SpriteRenderer"})",
       R"("scale": 10)",
       R"({"type": "SpriteRenderer", "sprite": "Art/Test/RightHalf"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto scene = [&](float off) { return Scene(Burst(c.edge + c.away * off, c.main, c.more, c.object, c.renderer)); };
    EXPECT_EQ(BornInFirstFrame(scene(8)), 100);
    EXPECT_EQ(BornInFirstFrame(scene(100)), 0);
  }
}

// Particles that follow their object, and a scene without a camera, have no view to be out of.
TEST(ParticleSight, LocalParticlesAndASceneWithoutCameraAlwaysEmit) {
  EXPECT_EQ(BornInFirstFrame(Scene(Burst({500, 0}, R"("startSpeed": 1, "simulationSpace": "Local")"))), 100);
  EXPECT_EQ(BornInFirstFrame(Scene(Burst({500, 0}, R"("startSpeed": 1)"), false)), 100);
}

// A trail whose body falls out of view stops being made; what it made before lives its life,
// the system keeps its stop action, and it trails again once back in view.
TEST(ParticleSight, ATrailOutOfViewKeepsItsLivingAndMakesNoMore) {
  TestGame g;
  g.LoadSceneJson(Scene(R"({"name": "Emitter", "components": [{"type": "ParticleSystem",
      "main": {"duration": 1, "looping": true, "startLifetime": 0.5, "startSpeed": 0, "startSize": 0.2,
               "simulationSpace": "World", "maxParticles": 1000},
      "emission": {"rateOverTime": 0, "rateOverDistance": 20}}]})"));
  Transform& t = g.Find("Emitter")->transform();
  auto* ps = g.Find("Emitter")->GetComponent<ParticleSystem>();
  auto moveBy = [&](glm::vec2 d) {
    t.SetPosition(t.position() + glm::vec3(d.x, d.y, 0));
    g.Frames(1);
  };
  g.Frames(1);
  for (int i = 0; i < 5; ++i) moveBy({0.5f, 0});
  const int inView = ps->particleCount();
  EXPECT_NEAR(inView, 50, 1);
  t.SetPosition({0, -100, 0});  // fell far below
  g.Frames(1);
  for (int i = 0; i < 5; ++i) moveBy({0, -0.5f});
  EXPECT_EQ(ps->particleCount(), inView);  // alive, none added
  g.Seconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  t.SetPosition({0, 0, 0});
  g.Seconds(0.6);  // the jump back is a long way for a trail
  for (int i = 0; i < 5; ++i) moveBy({0.5f, 0});
  EXPECT_NEAR(ps->particleCount(), 50, 1);
}

// A burst nobody sees still ends its system's cycle and destroys it.
TEST(ParticleSight, AnUnseenBurstStillEndsAndDestroysItsObject) {
  TestGame g;
  g.LoadSceneJson(Scene(Burst({0, -200}, R"("startSpeed": 3, "stopAction": "Destroy")")));
  g.Frames(1);
  EXPECT_EQ(g.Find("Emitter")->GetComponent<ParticleSystem>()->particleCount(), 0);
  g.Seconds(1.2);
  EXPECT_EQ(g.Find("Emitter"), nullptr);
}

}  // namespace
}  // namespace engine
