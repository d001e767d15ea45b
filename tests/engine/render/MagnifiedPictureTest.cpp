#include "engine/render/MagnifiedPicture.h"

#include <gtest/gtest.h>

#include "DrawnFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using namespace render_test;
using testing_support::TestGame;

// A 2 x 1 picture, red then blue, scaled to 8 x 1: pixel centres sample it, its edge pixels
// repeat beyond their centres, and swapped coordinates mirror it. Each row of `red` is the
// red of the eight pixels (blue is the rest).
TEST(MagnifiedPictureTest, SamplesPixelCentresAndRepeatsTheEdges) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(picture);
  auto* p = static_cast<Uint8*>(picture->pixels);
  const Uint8 texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::copy(texels, texels + 8, p);
  const struct {
    float u0, u1;
    int red[8];
  } cases[] = {
      {0, 1, {255, 255, 223, 159, 96, 32, 0, 0}},
      {1, 0, {0, 0, 32, 96, 159, 223, 255, 255}},
      {0, 0.25f, {255, 255, 255, 255, 255, 255, 255, 255}},  // the red pixel's left half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.u0);
    MagnifiedView view;
    view.w = 8;
    view.h = 1;
    view.right = 8;
    view.bottom = 1;
    view.u0 = c.u0;
    view.u1 = c.u1;
    Uint32 out[8] = {};
    // ARGB8888: blue in the low byte, alpha in the high one.
    MagnifiedPicture::Scale(*picture, view, 16, 8, 0, 24, out, int(sizeof out));
    for (int i = 0; i < 8; ++i) {
      EXPECT_NEAR(int((out[i] >> 16) & 0xff), c.red[i], 1) << "pixel " << i;
      EXPECT_NEAR(int(out[i] & 0xff), 255 - c.red[i], 1) << "pixel " << i;
      EXPECT_EQ(out[i] >> 24, 255u);
    }
  }
  SDL_FreeSurface(picture);
}

// The same art as drawn at its size, five times bigger: flips, the visible span and a
// see-through tint still show, and moving it partly off screen draws it where it went.
TEST(MagnifiedPictureTest, AMagnifiedSpriteIsDrawnLikeAnyOther) {
  const struct {
    const char* fields;
    Rgba left, right;
  } cases[] = {
      {R"("flipX": false)", kRed, kBlue},
      {R"("flipX": true)", kBlue, kRed},
      {R"("material": {"shader": "FillBar", "floats": {"_Fillpercentage": 0.5}})", kRed, kBlack},
      {R"("color": "#ffffff80")", {128, 0, 0, 255}, {0, 0, 128, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
    g.LoadSceneJson(SceneWith(std::string(R"({"name": "Bar", "components": [{"type": "SpriteRenderer",
        "sprite": "Art/Test/Halves", "size": [5, 5], )") +
                              c.fields + "}]}"));
    ASSERT_EQ(g.LogCount("test scene"), 0);
    g.Frames(1);
    auto near = [](Rgba a, Rgba b) {
      return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 && a.a == b.a;
    };
    EXPECT_PRED2(near, WorldPixel(g, -1, 1.5f), c.left);
    EXPECT_PRED2(near, WorldPixel(g, 1, -1.5f), c.right);
    EXPECT_EQ(WorldPixel(g, 2.6f, 0), kBlack);
    EXPECT_EQ(WorldPixel(g, 0, 2.6f), kBlack);
    g.Find("Bar")->transform().SetPosition({1, 0, 0});  // now cut by the right edge of the screen
    g.Frames(1);
    EXPECT_PRED2(near, WorldPixel(g, 0.9f, 0), c.left);
    EXPECT_PRED2(near, WorldPixel(g, 1.1f, 0), c.right);
    EXPECT_PRED2(near, WorldPixel(g, 2.8f, 0), c.right);
    EXPECT_EQ(WorldPixel(g, -1.6f, 0), kBlack);
    EXPECT_EQ(g.LogCount("sprite"), 0);
  }
}

}  // namespace
}  // namespace engine
