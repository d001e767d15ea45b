/*
 * Drives tweens through whole frames of a small scene and looks at what their callbacks saw and
 * what they wrote to components. Each test starts tweens through the engine's TweenSystem, runs a
 * number of frames at 60 a second, and then checks values, callback counts or the number still
 * running. The tests cover timing, callback order, cancelling, and what ends a tween early: its
 * object, its component or its scene going away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestGame.h"

namespace {

using engine::EaseType;
using engine::TweenSystem;
using testing_support::TestGame;

constexpr const char* kScene = R"({"objects":[
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "A"}, {"name": "B"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0]},
      {"type": "CanvasGroup", "alpha": 0.8}, {"type": "Image", "color": [1, 1, 1, 0.6]}]}]}
]})";

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.LoadSceneJson(kScene);
    g.Frames(1);
  }
  TweenSystem& tweens() { return g.engine().tweens(); }
  // A() and B() look the object up by name at each call and dereference the result unchecked, so
  // they work just while the scene holds an object of that name.
  engine::GameObject& A() { return *g.Find("A"); }
  engine::GameObject& B() { return *g.Find("B"); }

  TestGame g;
  std::vector<std::string> events;
};

TEST_F(TweenTest, ValueFollowsScaledTimeThenCompletesOnce) {
  float value = -1;
  int completed = 0;
  tweens().Value(A(), 10, 20, 1).OnUpdate([&](float v) { value = v; }).OnComplete([&] { ++completed; });
  // Half of the one second: 10 + 10 * 0.5 = 15.
  g.Frames(30);
  EXPECT_NEAR(value, 15, 0.01);
  // Ten frames more than the tween needs, so a second completion would be counted, and the value
  // must have landed exactly on 20.
  g.Frames(40);
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens().runningCount(), 0);
}

TEST_F(TweenTest, EaseShapesTheValue) {
  float value = 0;
  tweens().Value(A(), 0, 1, 1).Ease(EaseType::EaseInCubic).OnUpdate([&](float v) { value = v; });
  g.Frames(30);
  // Half way through, in-cubic gives 0.5^3 = 0.125, where a linear tween would give 0.5.
  EXPECT_NEAR(value, 0.125f, 0.005f);
}

TEST_F(TweenTest, EndsSilentlyWithItsObject) {
  int updates = 0, completed = 0;
  tweens().Value(A(), 0, 1, 0.5f).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completed; });
  g.Frames(5);
  // The updates of the first five frames are legitimate, so the count is compared with this number
  // and not with zero.
  const int before = updates;
  engine::Destroy(&A());
  g.Frames(60);
  EXPECT_EQ(updates, before) << "no update once the object is being destroyed";
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens().runningCount(), 0);
}

TEST_F(TweenTest, EndsSilentlyWithTheComponentItWrites) {
  int completed = 0;
  auto* group = g.Find("Canvas/Panel")->GetComponent<engine::CanvasGroup>();
  tweens().Alpha(*group, 0, 0.5f).OnComplete([&] { ++completed; });
  g.Frames(5);
  // Destroys the component alone. The panel lives on, so the tween has to be tied to the component
  // it writes and not just to the object.
  engine::Destroy(group);
  g.Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens().runningCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweens) {
  float scaled = 0, unscaled = 0;
  tweens().Value(A(), 0, 1, 1).OnUpdate([&](float v) { scaled = v; });
  tweens().Value(A(), 0, 1, 1).Unscaled().OnUpdate([&](float v) { unscaled = v; });
  g.Frames(15);
  const float held = scaled;
  g.engine().time().timeScale = 0;
  // The scaled tween stays at 15 frames while the unscaled one reaches 45 of 60, which is 0.75.
  // After time resumes, 15 more frames bring the scaled one to 30 of 60.
  g.Frames(30);
  EXPECT_FLOAT_EQ(scaled, held);
  EXPECT_NEAR(unscaled, 0.75f, 0.01f) << "an unscaled tween keeps going";
  g.engine().time().timeScale = 1;
  g.Frames(15);
  EXPECT_NEAR(scaled, 0.5f, 0.01f);
}

TEST_F(TweenTest, CompletionRunsAfterTheFinalUpdateInStartOrder) {
  auto record = [this](const std::string& name) {
    // The name is captured by value because the returned callback outlives this call. int(v) cuts
    // fractions off, so "a 1" and "b 2" can appear just when the end values are reached.
    return [this, name](float v) { events.push_back(name + " " + std::to_string(int(v))); };
  };
  tweens().Value(A(), 0, 1, 0.25f).OnUpdate(record("a")).OnComplete([this] { events.push_back("a done"); });
  tweens().Value(B(), 0, 2, 0.25f).OnUpdate(record("b")).OnComplete([this] { events.push_back("b done"); });
  g.Frames(30);
  ASSERT_GE(events.size(), 4u);
  // Earlier updates are ignored. The last four entries show that the first tween updates and
  // completes before the second one gets its final update, rather than both updating first.
  const std::vector<std::string> last(events.end() - 4, events.end());
  EXPECT_EQ(last, (std::vector<std::string>{"a 1", "a done", "b 2", "b done"}));
}

TEST_F(TweenTest, CallbacksMayStartTweensAndDestroyObjects) {
  bool bCompleted = false;
  long chainedFrame = -1, completeFrame = -1;
  tweens().Value(A(), 0, 1, 0.1f).OnComplete([&] {
    completeFrame = g.engine().time().frameCount;
    // B's tween is due in this same update but was started later, so its object is already being
    // destroyed when its turn comes.
    engine::Destroy(&B());
    tweens().Value(A(), 0, 1, 0.1f).OnUpdate([&](float) {
      // Keeps the frame of the first update and ignores the later ones.
      if (chainedFrame < 0) chainedFrame = g.engine().time().frameCount;
    });
  });
  tweens().Value(B(), 0, 1, 0.1f).OnComplete([&] { bCompleted = true; });
  g.Frames(30);
  EXPECT_FALSE(bCompleted) << "destroyed by an earlier callback in the same update";
  EXPECT_EQ(chainedFrame, completeFrame + 1) << "a tween started by a callback begins on the next update";
}

TEST_F(TweenTest, DelayWaitsBeforeStarting) {
  auto* panel = g.Find("Canvas/Panel")->GetComponent<engine::RectTransform>();
  int updates = 0;
  tweens().MoveAnchored(*panel, {300, 0}, 0.5f).Delay(0.5f).OnUpdate([&](float) { ++updates; });
  panel->SetAnchoredPosition({200, 0});  // moved during the wait: the move starts from here
  // 25 frames are 0.42 s, still inside the wait. 20 more make 0.75 s, half way through the move:
  // 200 + 100 * 0.5 = 250. A move that had kept the old start of 100 would be at 200.
  g.Frames(25);
  EXPECT_EQ(updates, 0);
  g.Frames(20);
  EXPECT_GT(updates, 0);
  EXPECT_NEAR(panel->anchoredPosition.x, 250, 10);
  g.Frames(30);
  EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 300);
}

TEST_F(TweenTest, CancelledTweensRunNoCallbacks) {
  int calls = 0;
  const engine::Tween::Id one =
      tweens().Value(A(), 0, 1, 0.2f).OnUpdate([&](float) { ++calls; }).OnComplete([&] { ++calls; });
  tweens().Value(B(), 0, 1, 0.2f).OnComplete([&] { ++calls; });
  tweens().Value(B(), 0, 1, 0.2f).OnComplete([&] { ++calls; });
  EXPECT_TRUE(tweens().IsRunning(one));
  EXPECT_TRUE(tweens().Cancel(one));
  EXPECT_FALSE(tweens().Cancel(one));
  // Cancelling by object ends both of B's tweens and returns how many there were; cancelling by id
  // returns whether that tween was still there.
  EXPECT_EQ(tweens().Cancel(B()), 2);
  g.Frames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(tweens().IsRunning(one));
}

TEST_F(TweenTest, FadesAndScalesStartFromTheCurrentValue) {
  engine::GameObject* panel = g.Find("Canvas/Panel");
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  auto* image = panel->GetComponent<engine::Image>();
  tweens().Alpha(*group, 0, 1);
  tweens().Alpha(*image, 1, 1);
  float highest = 0;
  tweens().Scale(panel->transform(), {2, 2, 1}, 1).Ease(EaseType::EaseOutBack).OnUpdate([&](float) {
    highest = std::max(highest, panel->transform().localScale().x);
  });
  // At the half, the group has gone from 0.8 to 0.4 and the image from 0.6 to 0.8. Neither call
  // gives a start value, so these numbers prove that it was read from the component.
  g.Frames(30);
  EXPECT_NEAR(group->alpha, 0.4f, 0.01f);
  EXPECT_NEAR(image->color.a, 0.8f, 0.01f);
  g.Frames(40);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 2);
  EXPECT_GT(highest, 2.05f) << "ease-out-back overshoots on the way";
}

TEST_F(TweenTest, LoadingASceneDropsTweens) {
  int calls = 0;
  tweens().Value(A(), 0, 1, 0.2f).OnUpdate([&](float) { ++calls; }).OnComplete([&] { ++calls; });
  // The new scene has its own object called A, and the old tween must not carry over to it.
  g.LoadSceneJson(kScene);
  g.Frames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().runningCount(), 0);
}

}  // namespace
