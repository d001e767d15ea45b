/*
 * Checks how delayed calls by name and coroutine waits run against game time, inside a small scene
 * driven for given amounts of real time. Each test loads its objects from JSON, starts something
 * on a component, advances the game and then reads what that component recorded. Delays count
 * scaled time, so tests that change timeScale work out how much game time a stretch of real time
 * yields. Work tied to an object must end when the object is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestGame.h"

namespace {

class Session : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  std::vector<double> at;
  virtual void Completed() { Record("Session.Completed"); }
  // Stamps the call with scaled time, so a test can check that a delay was measured in game
  // seconds.
  void Record(const std::string& what) {
    calls.push_back(what);
    at.push_back(engine::time().time);
  }
};

class RescueSession : public Session {
 public:
  void Completed() override { Record("Rescue.Completed"); }
};

class Waiter : public engine::Behaviour {
 public:
  std::vector<double> resumedAt;
  engine::Routine Wait(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await engine::WaitForSeconds(seconds);
      // Stamped with unscaled time, which keeps moving at timeScale 0, so a slowed wait can be
      // measured in real seconds.
      resumedAt.push_back(engine::time().unscaledTime);
    }
  }
  engine::Routine Outer() {
    // The markers -1 and -2 cannot be mistaken for resume times; they bracket the inner wait and
    // so expose the order of steps.
    resumedAt.push_back(-1);
    co_await Wait(0.5f, 1);
    resumedAt.push_back(-2);
  }
};

REGISTER_TYPE(Session, engine::Behaviour) { t.op("Completed", &Session::Completed); }
// Registers no operation of its own: "Completed" has to be found through the base Session, and the
// virtual call then picks the override.
REGISTER_TYPE(RescueSession, Session) {}
REGISTER_TYPE(Waiter, engine::Behaviour) {}

using testing_support::TestGame;

TEST(Scheduler, InvocationByNameReachesTheOverrideInScaledTime) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"S","components":[{"type":"RescueSession"}]}]})");
  auto* s = g.Find("S")->GetComponent<RescueSession>();
  s->Invoke("Completed", 0.5f);
  g.engine().time().timeScale = 0.5f;
  g.Seconds(0.9);
  EXPECT_TRUE(s->calls.empty());  // 0.45 s of game time so far
  // Now 1.1 s of real time, or 0.55 s of game time, which is past the 0.5 s delay.
  g.Seconds(0.2);
  ASSERT_EQ(s->calls.size(), 1u);
  EXPECT_EQ(s->calls[0], "Rescue.Completed");
  EXPECT_NEAR(s->at[0], 0.5, 1.0 / 60);
}

TEST(Scheduler, InvocationOfAnUnknownOperationLogsAndGoesOn) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"S","components":[{"type":"Session"}]}]})");
  g.Find("S")->GetComponent<Session>()->Invoke("NoSuchThing", 0.1f);
  g.Seconds(0.2);
  EXPECT_EQ(g.LogCount("has no operation 'NoSuchThing'"), 1);
}

TEST(Scheduler, InvocationDiesWithItsObject) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"S","components":[{"type":"Session"}]}]})");
  g.Find("S")->GetComponent<Session>()->Invoke("Completed", 0.5f);
  engine::Destroy(g.Find("S"));
  g.Seconds(1);
  EXPECT_EQ(g.engine().scheduler().pendingInvocations(), 0u);
}

TEST(Scheduler, RoutinesStandStillAtScaleZeroAndSlowDownAtScaleFiveHundredths) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"W","components":[{"type":"Waiter"}]}]})");
  auto* w = g.Find("W")->GetComponent<Waiter>();
  g.engine().time().timeScale = 0;
  w->StartCoroutine(w->Wait(0.01f, 1));
  g.Seconds(2);
  EXPECT_TRUE(w->resumedAt.empty());

  g.engine().time().timeScale = 0.05f;
  const double start = g.engine().time().unscaledTime;
  // Yields 0.025 s of game time, enough for the single 0.01 s wait.
  g.Seconds(0.5);
  ASSERT_EQ(w->resumedAt.size(), 1u);
  // 0.01 s of game time at 0.05 is 0.2 s of real time.
  EXPECT_NEAR(w->resumedAt[0] - start, 0.2, 1.5 / 60);
}

TEST(Scheduler, RoutineRunsItsFirstStepAtOnceAndWaitsForAnInnerRoutine) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"W","components":[{"type":"Waiter"}]}]})");
  auto* w = g.Find("W")->GetComponent<Waiter>();
  w->StartCoroutine(w->Outer());
  ASSERT_EQ(w->resumedAt.size(), 1u);
  EXPECT_EQ(w->resumedAt[0], -1);
  g.Seconds(0.4);
  EXPECT_EQ(w->resumedAt.size(), 1u);
  g.Seconds(0.2);
  // The marker -1, the inner wait's resume time, then -2: the outer routine continues after the
  // inner one has finished.
  ASSERT_EQ(w->resumedAt.size(), 3u);
  EXPECT_EQ(w->resumedAt[2], -2);
}

TEST(Scheduler, RoutinesEndWithTheirObjectAndWhenStopped) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"W","components":[{"type":"Waiter"}]},
                                  {"name":"V","components":[{"type":"Waiter"}]}]})");
  auto* w = g.Find("W")->GetComponent<Waiter>();
  auto* v = g.Find("V")->GetComponent<Waiter>();
  w->StartCoroutine(w->Wait(0.1f, 100));
  v->StartCoroutine(v->Wait(0.1f, 100));
  g.Seconds(0.25);
  v->StopAllCoroutines();
  // Taken after the stop, so a single later resume would change the count.
  const size_t vCount = v->resumedAt.size();
  engine::Destroy(g.Find("W"));
  g.Seconds(1);  // W is gone: its routine must not resume into a deleted object
  EXPECT_EQ(v->resumedAt.size(), vCount);
}

}  // namespace
