#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "support/TestGame.h"

namespace {

using engine::Text;
using testing_support::TestGame;

const std::string kSpanish = "¡Año nuevo! El niño ganó: ¿otra vez? Ñandú, corazón, pingüino";
const std::string kPortuguese = "Não há ação sem coração: você é ótimo";

std::string Scene(const std::string& textFields, const std::string& size = "[1000, 300]") {
  return R"({"objects":[
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": )" +
         size + R"(}, {"type": "Text", )" + textFields + "}]}]}]}";
}

class TextTest : public ::testing::Test {
 protected:
  TextTest() : g(1, 1.0f / 60, /*draw*/ true) {}

  Text* Load(const std::string& scene) {
    g.LoadSceneJson(scene);
    g.Frames(1);
    return g.Find("Canvas/Label")->GetComponent<Text>();
  }
  void Draw() {
    sdl = g.engine().backend().renderer();
    ASSERT_NE(sdl, nullptr);
    engine::RenderContext ctx;
    ctx.sdl = sdl;
    ctx.camera = engine::Camera::main();
    ctx.screen = g.engine().screenSize();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    g.Find("Canvas")->GetComponent<engine::Canvas>()->DrawUI(ctx);
    SDL_RenderFlush(sdl);
  }
  // Pixels of a window rectangle that are mostly red.
  int RedPixels(SDL_Rect area) {
    std::vector<Uint32> px(size_t(area.w) * size_t(area.h));
    SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_RGBA32, px.data(), area.w * 4);
    int n = 0;
    for (Uint32 p : px) {
      const auto* b = reinterpret_cast<const Uint8*>(&p);
      if (b[0] > 150 && b[1] < 60 && b[2] < 60) ++n;
    }
    return n;
  }

  TestGame g;
  SDL_Renderer* sdl = nullptr;
};

TEST_F(TextTest, AccentedSpanishAndPortugueseRender) {
  for (const std::string& line : {kSpanish, kPortuguese}) {
    engine::log().ClearLines();
    Text* text = Load(Scene(R"("text": ")" + line + R"(", "fontSize": 60, "color": "#ff0000")"));
    ASSERT_NE(text, nullptr);
    Draw();
    EXPECT_EQ(g.LogCount("text on '") + g.LogCount("text: "), 0) << line;
    EXPECT_GT(text->renderedPixelSize().x, 0);
    // The 1000 x 300 rect is 500 x 150 window pixels around the centre.
    EXPECT_GT(RedPixels({20, 405, 500, 150}), 500) << line;
  }
  TTF_Font* font = engine::Font::Get(g.engine().resources(), 30);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(engine::Font::FirstMissingGlyph(font, kSpanish + kPortuguese + "ÁÉÍÓÚÜÇÃÕÂÊÔÀ"), 0u);
}

TEST_F(TextTest, RendersAtTheSizeItShowsAt) {
  // 100 canvas units on a 960-pixel-high screen showing 1920 units: a 50-pixel font.
  Text* text = Load(Scene(R"("text": "Hg", "fontSize": 100, "wrap": false)"));
  Draw();
  const int small = text->renderedPixelSize().y;
  EXPECT_NEAR(small, TTF_FontHeight(engine::Font::Get(g.engine().resources(), 50)), 2);
  text->fontSize = 200;
  Draw();
  EXPECT_NEAR(text->renderedPixelSize().y, 2 * small, 4);
  // Zooming the camera changes nothing on screen: the canvas keeps covering the view.
  engine::Camera::main()->orthographicSize = 10;
  Draw();
  EXPECT_NEAR(text->renderedPixelSize().y, 2 * small, 4);
}

TEST_F(TextTest, WrapsInsideItsRect) {
  const std::string words = R"("text": "uno dos tres cuatro cinco seis siete ocho", "fontSize": 60)";
  Text* text = Load(Scene(words, "[300, 600]"));
  Draw();
  const glm::ivec2 narrow = text->renderedPixelSize();
  EXPECT_LE(narrow.x, 150) << "no wider than the rect";
  text = Load(Scene(words + R"(, "wrap": false)", "[300, 600]"));
  Draw();
  const glm::ivec2 oneLine = text->renderedPixelSize();
  EXPECT_GT(oneLine.x, 150);
  EXPECT_GE(narrow.y, 3 * oneLine.y) << "several lines";
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
  Text* text = Load(Scene(R"("text": "Hola", "fontSize": 80, "color": "#ff0000", "alignment": "UpperLeft")"));
  Draw();
  EXPECT_GT(RedPixels({20, 405, 60, 40}), 20) << "top-left corner of the rect";
  EXPECT_EQ(RedPixels({380, 505, 140, 50}), 0) << "bottom-right corner";
  text->alignment = Text::Alignment::LowerRight;
  Draw();
  EXPECT_EQ(RedPixels({20, 405, 60, 40}), 0);
  EXPECT_GT(RedPixels({380, 505, 140, 50}), 20);
}

TEST_F(TextTest, MissingGlyphsAndBrokenBytesAreReportedNotFatal) {
  Text* text = Load(Scene(R"("text": "ok")"));
  text->SetText(std::string("caf\xC3") + "\xFF\xFE" + " \xE4\xB8\xAD");  // cut-off é, junk, then a CJK sign
  Draw();
  EXPECT_EQ(g.LogCount("no glyph for U+4E2D"), 1);
  Draw();
  EXPECT_EQ(g.LogCount("no glyph"), 1) << "rendered once, kept until the text changes";
  text->SetText("");
  Draw();
  EXPECT_EQ(text->text(), "");
}

}  // namespace
