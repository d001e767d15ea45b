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

TEST(Canvas, CoversTheCameraViewAtReferenceHeight) {
  TestGame g;  // 540 x 960: the reference aspect
  g.LoadSceneJson(kScene);
  g.Frames(1);
  auto* canvas = g.Find("Canvas")->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 10.0f / 1920.0f);
  const engine::Rect r = canvas->rect();
  EXPECT_FLOAT_EQ(r.width, 1080);
  EXPECT_FLOAT_EQ(r.height, 1920);
  EXPECT_FLOAT_EQ(r.x, -540);
  EXPECT_FLOAT_EQ(r.y, -960);

  const glm::vec3 topRight = canvas->CanvasToWorld({540, 960});
  EXPECT_NEAR(topRight.x, 2 + 5.625f / 2, 1e-4);
  EXPECT_NEAR(topRight.y, 1 + 5, 1e-4);
  const glm::vec2 back = canvas->WorldToCanvas({-1.5f, 3.25f, 0});
  const glm::vec3 again = canvas->CanvasToWorld(back);
  EXPECT_NEAR(again.x, -1.5f, 1e-4);
  EXPECT_NEAR(again.y, 3.25f, 1e-4);
}

TEST(Canvas, WidthFollowsTheScreenAspect) {
  engine::log().SetEchoToStderr(false);
  engine::Engine e({}, std::make_unique<engine::HeadlessBackend>(1.0f / 60, glm::ivec2{600, 800}));
  e.LoadSceneJson(kScene, "wide scene");
  e.RunFrames(1);
  auto* canvas = e.scene().Find("Canvas")->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->rect().height, 1920);
  EXPECT_FLOAT_EQ(canvas->rect().width, 1440);
  const glm::vec3 right = canvas->CanvasToWorld({720, 0});
  const engine::Camera* cam = engine::Camera::main();
  EXPECT_NEAR(right.x, 2 + cam->viewWidth() / 2, 1e-4);
}

TEST(Canvas, FollowsTheCameraEachFrame) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Frames(1);
  engine::GameObject* canvas = g.Find("Canvas");
  EXPECT_NEAR(canvas->transform().position().x, 2, 1e-5);
  EXPECT_NEAR(canvas->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(canvas->transform().localScale().x, 10.0f / 1920.0f, 1e-7);

  g.Find("Main Camera")->transform().SetPosition({-4, 7, -10});
  g.Frames(1);
  EXPECT_NEAR(canvas->transform().position().x, -4, 1e-5);
  EXPECT_NEAR(canvas->transform().position().y, 7, 1e-5);
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->CanvasToWorld({0, 0}).y, 7, 1e-5);
}

TEST(Canvas, ZoomedCameraScalesTheCanvas) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Find("Main Camera")->GetComponent<engine::Camera>()->orthographicSize = 10;
  g.Frames(1);
  auto* canvas = g.Find("Canvas")->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 20.0f / 1920.0f);
  EXPECT_NEAR(canvas->CanvasToWorld({0, 960}).y, 1 + 10, 1e-4);
}

}  // namespace
