/*
 * Checks how the alphas of nested canvas groups reach the graphics below them, first as numbers
 * and then as pixels. Two helpers read the list that the canvas collects for drawing, one for its
 * order and one for the alpha of a named graphic. The pixel test draws the same scene through SDL
 * and reads colours back, so it also covers the blending that the numbers leave out.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "support/TestGame.h"

namespace {

using engine::Canvas;
using testing_support::TestGame;

// Full-screen white backdrop; a half-transparent group holding a left panel (itself a
// half-transparent group) and a right panel.
constexpr const char* kScene = R"({"objects":[
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [0, 0]}, {"type": "Image", "color": "#000000"}]},
    {"name": "Popup", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [0, 0]}, {"type": "CanvasGroup", "alpha": 0.5}], "children": [
      {"name": "Left", "components": [{"type": "RectTransform", "anchoredPosition": [-270, 0], "sizeDelta": [400, 400]},
         {"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image"}], "children": [
        {"name": "Dot", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image", "color": "#ff0000"}]}]},
      {"name": "Right", "components": [{"type": "RectTransform", "anchoredPosition": [270, 0], "sizeDelta": [400, 400]},
         {"type": "Image"}]}]}]}
]})";

// The collected list runs from back to front, so the names come out in the order they are painted.
std::vector<std::string> DrawOrder(const Canvas& canvas) {
  std::vector<std::string> out;
  for (const auto& item : canvas.CollectGraphics()) out.push_back(item.graphic->gameObject().name());
  return out;
}

float AlphaOf(const Canvas& canvas, const std::string& name) {
  for (const auto& item : canvas.CollectGraphics())
    if (item.graphic->gameObject().name() == name) return item.alpha;
  // Not a possible alpha, so a graphic missing from the list fails the comparison instead of
  // passing as fully faded.
  return -1;
}

TEST(CanvasGroup, AlphasMultiplyDownTheTree) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Frames(1);
  const auto& canvas = *g.Find("Canvas")->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(AlphaOf(canvas, "Backdrop"), 1);
  EXPECT_FLOAT_EQ(AlphaOf(canvas, "Right"), 0.5f);
  // Left's own group counts as well as Popup's: 0.5 * 0.5 = 0.25. Dot has no group and gets the
  // same product.
  EXPECT_FLOAT_EQ(AlphaOf(canvas, "Left"), 0.25f);
  EXPECT_FLOAT_EQ(AlphaOf(canvas, "Dot"), 0.25f);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAbove(*g.Find("Canvas/Popup/Left/Dot")), 0.25f);

  // Popup's factor drops out and Left's 0.5 remains. No frame runs in between, so the alpha is
  // worked out when the list is collected.
  g.Find("Canvas/Popup")->GetComponent<engine::CanvasGroup>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(AlphaOf(canvas, "Dot"), 0.5f) << "a disabled group does not fade";
}

TEST(CanvasGroup, DrawsParentsBeforeChildrenAndSiblingsByIndex) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Frames(1);
  const auto& canvas = *g.Find("Canvas")->GetComponent<Canvas>();
  // Depth first: Left's child Dot comes before Left's sibling Right.
  EXPECT_EQ(DrawOrder(canvas), (std::vector<std::string>{"Backdrop", "Left", "Dot", "Right"}));
  g.Find("Canvas/Popup/Right")->transform().SetAsFirstSibling();
  EXPECT_EQ(DrawOrder(canvas), (std::vector<std::string>{"Backdrop", "Right", "Left", "Dot"}));
  // Switching Left off takes its child Dot out of the list too.
  g.Find("Canvas/Popup/Left")->SetActive(false);
  EXPECT_EQ(DrawOrder(canvas), (std::vector<std::string>{"Backdrop", "Right"}));
}

TEST(CanvasGroup, FadedPixelsOnScreen) {
  TestGame g(1, 1.0f / 60, /*draw*/ true);
  g.LoadSceneJson(kScene);
  g.Frames(1);
  SDL_Renderer* sdl = g.engine().backend().renderer();
  ASSERT_NE(sdl, nullptr);
  engine::RenderContext ctx;
  ctx.sdl = sdl;
  ctx.camera = engine::Camera::main();
  ctx.screen = g.engine().screenSize();
  // Starts from a black target, so the pixels read below come from this one DrawUI call and not
  // from the frame before it.
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  g.Find("Canvas")->GetComponent<Canvas>()->DrawUI(ctx);
  SDL_RenderFlush(sdl);

  auto pixel = [&](glm::vec2 canvasPoint) {
    // Canvas units to window pixels: 540 px for 1080 units, y down.
    const int x = int(480 + canvasPoint.x / 2), y = int(270 - canvasPoint.y / 2);
    // For example (270, 150) is pixel (615, 195).
    SDL_Rect r{x, y, 1, 1};
    Uint32 rgba = 0;
    SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_RGBA32, &rgba, 4);
    // RGBA32 names the order of the bytes in memory, so the first byte is red on machines of
    // either endianness.
    const auto* b = reinterpret_cast<const Uint8*>(&rgba);
    return glm::ivec3{b[0], b[1], b[2]};
  };
  const glm::ivec3 right = pixel({270, 150});
  EXPECT_NEAR(right.x, 128, 3) << "white at half alpha over black";
  // At height 150 the point is on the panel, whose half height is 200, but clear of Dot, which
  // reaches just 25 from the centre.
  const glm::ivec3 left = pixel({-270, 150});
  EXPECT_NEAR(left.x, 64, 3) << "white at a quarter";
  const glm::ivec3 dot = pixel({-270, 0});
  // Red moves a quarter of the way from the panel's 64 to 255, about 111. Green has nothing to add
  // and falls to three quarters of 64, which is 48.
  EXPECT_NEAR(dot.x, 64 + (255 - 64) / 4, 4) << "red at a quarter over the left panel";
  EXPECT_NEAR(dot.y, 48, 4);
  // Above both panels, where just the black backdrop is drawn.
  const glm::ivec3 outside = pixel({0, 400});
  EXPECT_EQ(outside, glm::ivec3(0, 0, 0));
}

}  // namespace
