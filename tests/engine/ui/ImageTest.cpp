/*
 * Tests which part of its rect an image shows, first as numbers and then as pixels. The scene is
 * built from JSON with the image's fields spliced in, and drawnRect gives the shown rect and
 * texture range after the fill amount, the material's fill or the picture's aspect has been
 * applied. The last test draws the canvas with a real SDL renderer and reads pixels back on both
 * sides of the fill edge.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TestGame.h"

namespace {

using engine::Image;
using testing_support::TestGame;

// The fields are inserted after a comma inside the Image object, so imageFields must hold at least
// one JSON field and no trailing comma.
std::string Scene(const std::string& imageFields) {
  return R"({"objects":[
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "Image", )" +
         imageFields + "}]}]}]}";
}

// The picture is solid white in all four channels, so a tint shows in its own colour when the
// sprite is drawn.
std::shared_ptr<engine::Sprite> Picture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
  return std::make_shared<engine::Sprite>(s, "test picture");
}

struct DrawnCase {
  const char* name;
  const char* fields;
  engine::Rect rect;  // local to the centred 400 x 400 rect's pivot
  // Right end of the shown part in texture coordinates, compared with uv.z: 1 is the whole
  // picture, 0.25 its left quarter.
  float u1;
};

class ImageDrawn : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(ImageDrawn, ShowsThePartItShould) {
  TestGame g;
  g.LoadSceneJson(Scene(GetParam().fields));
  g.Frames(1);
  Image* image = g.Find("Canvas/Bar")->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(g.LogCount("test scene"), 0);
  glm::vec4 uv;
  const engine::Rect r = image->drawnRect(&uv);
  EXPECT_NEAR(r.x, GetParam().rect.x, 1e-3);
  EXPECT_NEAR(r.width, GetParam().rect.width, 1e-3);
  EXPECT_NEAR(uv.z, GetParam().u1, 1e-5);
}

// Width is 400 times the fill, held to 0..1: 0.25 gives 100, 7 gives 400 and -1 gives 0. The left
// edge stays at -200. A Simple image ignores fillAmount. With both a Filled type and a FillBar
// material, fillAmount wins: 0.4 gives 160, neither the material's 200 nor the product's 80.
INSTANTIATE_TEST_SUITE_P(
    Images, ImageDrawn,
    ::testing::Values(
        DrawnCase{"Simple", R"("fillAmount": 0.3)", {-200, -200, 400, 400}, 1},
        DrawnCase{"Filled", R"("imageType": "Filled", "fillAmount": 0.25)", {-200, -200, 100, 400}, 0.25f},
        DrawnCase{"OverFilled", R"("imageType": "Filled", "fillAmount": 7)", {-200, -200, 400, 400}, 1},
        DrawnCase{"Empty", R"("imageType": "Filled", "fillAmount": -1)", {-200, -200, 0, 400}, 0},
        DrawnCase{"FillBarMaterial",
                  R"("material": {"shader": "FillBar", "floats": {"_Fillpercentage": 0.5}})",
                  {-200, -200, 200, 400},
                  0.5f},
        DrawnCase{
            "FillAndMaterial",
            R"("imageType": "Filled", "fillAmount": 0.4, "material": {"shader": "FillBar", "floats": {"_Fillpercentage": 0.5}})",
            {-200, -200, 160, 400},
            0.4f}),
    [](const ::testing::TestParamInfo<DrawnCase>& param) { return std::string(param.param.name); });

TEST(Image, PreserveAspectFitsThePictureCentred) {
  TestGame g;
  g.LoadSceneJson(Scene(R"("preserveAspect": true)"));
  Image* image = g.Find("Canvas/Bar")->GetComponent<Image>();
  // 200 x 100 fits the 400 x 400 rect at scale 2, limited by width: 400 x 200, so y starts at
  // -100.
  image->sprite = Picture(200, 100);
  engine::Rect r = image->drawnRect();
  EXPECT_FLOAT_EQ(r.width, 400);
  EXPECT_FLOAT_EQ(r.height, 200);
  EXPECT_FLOAT_EQ(r.y, -100);
  // A tall picture is limited by height instead: 50 x 100 at scale 4 is 200 x 400, so x starts at
  // -100.
  image->sprite = Picture(50, 100);
  r = image->drawnRect();
  EXPECT_FLOAT_EQ(r.width, 200);
  EXPECT_FLOAT_EQ(r.x, -100);
  // Changes the rect itself, one unit per picture pixel, hence the check on localRect.
  image->SetNativeSize();
  EXPECT_FLOAT_EQ(image->localRect().width, 50);
  EXPECT_FLOAT_EQ(image->localRect().height, 100);
}

TEST(Image, FilledBarDrawsItsLeftPart) {
  TestGame g(1, 1.0f / 60, /*draw*/ true);
  g.LoadSceneJson(Scene(R"("imageType": "Filled", "fillAmount": 0.5, "color": "#00ff00")"));
  g.Frames(1);
  SDL_Renderer* sdl = g.engine().backend().renderer();
  ASSERT_NE(sdl, nullptr);
  Image* image = g.Find("Canvas/Bar")->GetComponent<Image>();
  image->sprite = Picture(8, 8);  // drawn from its texture this time
  engine::RenderContext ctx;
  ctx.sdl = sdl;
  ctx.camera = engine::Camera::main();
  ctx.screen = g.engine().screenSize();
  // Wipes what the earlier frame drew, so any green read below comes from this DrawUI call and the
  // unfilled half reads black.
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  g.Find("Canvas")->GetComponent<engine::Canvas>()->DrawUI(ctx);
  SDL_RenderFlush(sdl);
  // Reads back a single pixel. RGBA32 has its bytes in the order R, G, B, A on any machine, so
  // index 1 is green.
  auto green = [&](int x, int y) {
    SDL_Rect r{x, y, 1, 1};
    Uint32 rgba = 0;
    SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_RGBA32, &rgba, 4);
    return reinterpret_cast<const Uint8*>(&rgba)[1];
  };
  // The 400-unit bar is 200 pixels wide around x = 480: its left half is x 380..480.
  EXPECT_GT(green(410, 270), 200);
  EXPECT_GT(green(475, 270), 200);
  EXPECT_LT(green(490, 270), 10);
  EXPECT_LT(green(570, 270), 10);
}

}  // namespace
