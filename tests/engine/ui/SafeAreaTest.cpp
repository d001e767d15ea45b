#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr const char* kScene = R"({"objects":[
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Safe", "components": [{"type": "RectTransform"}, {"type": "SafeArea"}]}]}
]})";

// The safe rect is the canvas inset by the margin, and by the notch more at the left and right
// on screens wider than 2:1; it follows its numbers when they change in play, and puts back a
// rect that someone else moved.
TEST(SafeArea, CoversTheCanvasInsetAndFollowsItsNumbers) {
  struct Case {
    glm::ivec2 screen;
    glm::vec2 canvas;  // the canvas' size for that screen
    bool notched;
  };
  const Case cases[] = {
      {{1024, 768}, {1920, 1440}, false},
      {{1920, 1080}, {1920, 1080}, false},
      {{2160, 1080}, {2160, 1080}, false},  // exactly 2:1: no notch
      {{2340, 1080}, {2340, 1080}, true},
  };
  engine::log().SetEchoToStderr(false);
  for (const Case& c : cases) {
    engine::Engine e({}, std::make_unique<engine::HeadlessBackend>(1.0f / 60, c.screen));
    e.LoadSceneJson(kScene, "safe area scene");
    e.RunFrames(1);
    engine::GameObject* safe = e.scene().Find("Canvas/Safe");
    auto* rect = safe->GetComponent<engine::RectTransform>();
    auto* area = safe->GetComponent<engine::SafeArea>();
    auto expect = [&](const char* when) {
      const glm::vec2 inset = area->margin + glm::vec2(c.notched ? area->notch : 0, 0);
      EXPECT_EQ(rect->size(), c.canvas - 2.0f * inset) << c.screen.x << "x" << c.screen.y << " " << when;
      EXPECT_EQ(rect->rect().center(), glm::vec2(0, 0)) << c.screen.x << "x" << c.screen.y << " " << when;
    };
    expect("as loaded");
    area->margin = {10, 5};
    e.RunFrames(1);
    expect("a new margin");
    area->notch = 200;
    e.RunFrames(1);
    expect("a new notch");
    rect->anchorMin = {0.25f, 0};
    rect->anchoredPosition = {300, 0};
    e.RunFrames(1);
    expect("its rect moved by someone else");
  }
}

}  // namespace
