/*
 * Checks that the canvas matches the camera's view whatever the window's shape and wherever the
 * camera goes. Expected numbers come from the camera: twice its orthographicSize is the height in
 * world units, and dividing by the canvas height gives the scale. The tests compare the canvas
 * rectangle, its conversions to and from world points, and its transform after a frame or a direct
 * call to Place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/TestGame.h"

namespace {

using engine::Canvas;
using testing_support::TestGame;

// A camera off the origin, so following it is visible.
constexpr const char* kScene = R"({"objects":[
  {"name": "Main Camera", "tag": "MainCamera", "position": [2, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}]}
]})";

TEST(Canvas, CoversTheCameraViewAtTheReferenceAspect) {
  TestGame g;  // 960 x 540: the reference aspect
  g.LoadSceneJson(kScene);
  g.Frames(1);
  auto* canvas = g.Find("Canvas")->GetComponent<Canvas>();
  // A size of 5 makes the view 10 world units high, spread over 1080 canvas units.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 10.0f / 1080.0f);
  const engine::Rect r = canvas->rect();
  EXPECT_FLOAT_EQ(r.width, 1920);
  EXPECT_FLOAT_EQ(r.height, 1080);
  EXPECT_FLOAT_EQ(r.x, -960);
  EXPECT_FLOAT_EQ(r.y, -540);

  // The view is 10 * 16 / 9, about 17.78, wide. Half of that from the camera at (2, 1) puts the
  // corner near (10.89, 6).
  const glm::vec3 topRight = canvas->CanvasToWorld({960, 540});
  EXPECT_NEAR(topRight.x, 2 + 10 * 16.0f / 9 / 2, 1e-4);
  EXPECT_NEAR(topRight.y, 1 + 5, 1e-4);
  // There and back must give the same point. The canvas point between is about (-378, 243): -3.5
  // and 2.25 world units from the camera, at 108 canvas units each.
  const glm::vec2 back = canvas->WorldToCanvas({-1.5f, 3.25f, 0});
  const glm::vec3 again = canvas->CanvasToWorld(back);
  EXPECT_NEAR(again.x, -1.5f, 1e-4);
  EXPECT_NEAR(again.y, 3.25f, 1e-4);
}

// The expand rule: the 1920 x 1080 reference always fits whole, the other side grows.
TEST(Canvas, ExpandsTheReferenceToEveryAspect) {
  struct Case {
    glm::ivec2 screen;
    glm::vec2 canvas;
  };
  // The smaller of width / 1920 and height / 1080 sets the scale for both sides. For 1024 x 768
  // these are 0.533 and 0.711, so the width fits and the height becomes 768 / 0.533 = 1440. For
  // 1280 x 540 the height decides at 0.5, and the width becomes 2560.
  const Case cases[] = {
      {{1024, 768}, {1920, 1440}},   // 4:3: full width, taller
      {{1920, 1080}, {1920, 1080}},  // 16:9: the reference itself
      {{2340, 1080}, {2340, 1080}},  // 19.5:9: full height, wider
      {{2520, 1080}, {2520, 1080}},  // 21:9
      {{1280, 540}, {2560, 1080}},   // a small window of a wide aspect
      {{600, 800}, {1920, 2560}},    // portrait: still whole, much taller
  };
  for (const Case& c : cases) {
    engine::log().SetEchoToStderr(false);
    // The engine lives for one pass of the loop, so each case gets a window of its own size and a
    // freshly loaded scene.
    engine::Engine e({}, std::make_unique<engine::HeadlessBackend>(1.0f / 60, c.screen));
    e.LoadSceneJson(kScene, "aspect scene");
    e.RunFrames(1);
    auto* canvas = e.scene().Find("Canvas")->GetComponent<Canvas>();
    const engine::Rect r = canvas->rect();
    EXPECT_NEAR(r.width, c.canvas.x, 0.01f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(r.height, c.canvas.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    EXPECT_GE(r.width, 1920 - 0.01f);
    EXPECT_GE(r.height, 1080 - 0.01f);
    // The canvas still covers exactly the camera's view.
    const engine::Camera* cam = engine::Camera::main();
    EXPECT_NEAR(canvas->CanvasToWorld({r.xMax(), 0}).x, 2 + cam->viewWidth() / 2, 1e-4);
    EXPECT_NEAR(canvas->CanvasToWorld({0, r.yMax()}).y, 1 + cam->viewHeight() / 2, 1e-4);
    // Window pixels per canvas unit, for example 768 / 1440 = 0.533 in the first case.
    EXPECT_NEAR(canvas->pixelsPerUnit(c.screen), float(c.screen.y) / c.canvas.y, 1e-4);
  }
  // A zero second argument must give back the reference size.
  EXPECT_EQ(Canvas::ExpandedSize({1920, 1080}, 0), glm::vec2(1920, 1080)) << "no screen yet";
}

TEST(Canvas, FollowsTheCameraEachFrame) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Frames(1);
  engine::GameObject* canvas = g.Find("Canvas");
  EXPECT_NEAR(canvas->transform().position().x, 2, 1e-5);
  EXPECT_NEAR(canvas->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(canvas->transform().localScale().x, 10.0f / 1080.0f, 1e-7);

  g.Find("Main Camera")->transform().SetPosition({-4, 7, -10});
  g.Frames(1);
  EXPECT_NEAR(canvas->transform().position().x, -4, 1e-5);
  EXPECT_NEAR(canvas->transform().position().y, 7, 1e-5);
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->CanvasToWorld({0, 0}).y, 7, 1e-5);

  // Placed again at once when anything it follows changed, within the frame too: the camera's
  // place and size, and someone moving or scaling the canvas itself.
  engine::Camera* camera = g.Find("Main Camera")->GetComponent<engine::Camera>();
  camera->transform().SetPosition({3, -2, -10});
  // No frame runs from here on, so each check shows what Place does by itself.
  canvas->GetComponent<Canvas>()->Place();
  EXPECT_NEAR(canvas->transform().position().x, 3, 1e-5);
  camera->orthographicSize = 10;
  canvas->GetComponent<Canvas>()->Place();
  // Doubling the camera's size doubles the world height to 20, and with it the scale.
  EXPECT_NEAR(canvas->transform().localScale().x, 20.0f / 1080.0f, 1e-7);
  // Overwrites what Place had set while the camera stays as it was. The next call must notice this
  // too, and not just changes of the camera.
  canvas->transform().SetLocalScale({1, 1, 1});
  canvas->transform().SetLocalPosition({0, 0, 0});
  canvas->GetComponent<Canvas>()->Place();
  EXPECT_NEAR(canvas->transform().localScale().x, 20.0f / 1080.0f, 1e-7);
  EXPECT_NEAR(canvas->transform().position().y, -2, 1e-5);
}

TEST(Canvas, ZoomedCameraScalesTheCanvas) {
  TestGame g;
  g.LoadSceneJson(kScene);
  // Set before the first frame, so the canvas is checked with this size from its first placing on.
  g.Find("Main Camera")->GetComponent<engine::Camera>()->orthographicSize = 10;
  g.Frames(1);
  auto* canvas = g.Find("Canvas")->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 20.0f / 1080.0f);
  // 540 canvas units at 20 / 1080 are 10 world units, above the camera's height of 1.
  EXPECT_NEAR(canvas->CanvasToWorld({0, 540}).y, 1 + 10, 1e-4);
}

}  // namespace
