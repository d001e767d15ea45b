/*
 * Checks how a Text component lays out and draws its string, both by asking its layout for numbers
 * and by counting pixels read back from SDL. Fixture tests load a small scene with one label, run
 * a frame, draw the canvas into a cleared black window and then look at pixels, so Load comes
 * before Draw and Draw before RedPixels. The later TextLayout tests need no drawing: they compare
 * layouts and line widths with the screen scale or the font's own measure. The fixture's window is
 * 960 x 540, so one canvas unit is half a pixel there.
 */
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestGame.h"

namespace {

using engine::Text;
using testing_support::TestGame;

// Both samples are pasted unescaped into a JSON string, so they must hold no double quote or
// backslash.
const std::string kSpanish = "¡Año nuevo! El niño ganó: ¿otra vez? Ñandú, corazón, pingüino";
const std::string kPortuguese = "Não há ação sem coração: você é ótimo";

// textFields is pasted after a comma inside the Text object: it must hold at least one field and
// must not end in a comma. size is the JSON text of a two-number array, in canvas units.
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

  // Each call loads a whole new scene, so a Text from an earlier call must not be used afterwards;
  // copy the numbers to compare first.
  Text* Load(const std::string& scene) {
    g.LoadSceneJson(scene);
    g.Frames(1);
    return g.Find("Canvas/Label")->GetComponent<Text>();
  }
  void Draw() {
    // The renderer is kept in the fixture because RedPixels reads from it later.
    sdl = g.engine().backend().renderer();
    ASSERT_NE(sdl, nullptr);
    engine::RenderContext ctx;
    ctx.sdl = sdl;
    ctx.camera = engine::Camera::main();
    ctx.screen = g.engine().screenSize();
    // Clearing to black removes what an earlier Draw left; without it a block that has moved would
    // still be counted at its old place.
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    g.Find("Canvas")->GetComponent<engine::Canvas>()->DrawUI(ctx);
    // SDL queues draw commands; the flush carries them out before the test goes on.
    SDL_RenderFlush(sdl);
  }
  // Pixels of a window rectangle that are mostly red.
  int RedPixels(SDL_Rect area) {
    std::vector<Uint32> px(size_t(area.w) * size_t(area.h));
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which the byte indexing below
    // relies on. The last argument is the bytes per row, four for each pixel.
    SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_RGBA32, px.data(), area.w * 4);
    int n = 0;
    for (Uint32 p : px) {
      const auto* b = reinterpret_cast<const Uint8*>(&p);
      // A faint edge pixel is not counted: pure red at half coverage over black gives about 128,
      // below the 150 limit. White fails on its green and blue.
      if (b[0] > 150 && b[1] < 60 && b[2] < 60) ++n;
    }
    return n;
  }

  TestGame g;
  SDL_Renderer* sdl = nullptr;
};

TEST_F(TextTest, AccentedSpanishAndPortugueseRender) {
  for (const std::string& line : {kSpanish, kPortuguese}) {
    // The log is emptied before loading, so the count below covers this line's load and draw
    // alone.
    engine::log().ClearLines();
    Text* text = Load(Scene(R"("text": ")" + line + R"(", "fontSize": 60, "color": "#ff0000")"));
    ASSERT_NE(text, nullptr);
    Draw();
    EXPECT_EQ(g.LogCount("text on '") + g.LogCount("text: "), 0) << line;
    EXPECT_GT(text->renderedPixelSize().x, 0);
    // The 1000 x 300 rect is 500 x 150 window pixels around the centre.
    EXPECT_GT(RedPixels({230, 195, 500, 150}), 500) << line;
  }
  TTF_Font* font = engine::Font::Get(g.engine().resources(), 30);
  ASSERT_NE(font, nullptr);
  // A result of 0 means that no character lacks a glyph. The added capitals are ones the two
  // sentences do not contain.
  EXPECT_EQ(engine::Font::FirstMissingGlyph(font, kSpanish + kPortuguese + "ÁÉÍÓÚÜÇÃÕÂÊÔÀ"), 0u);
}

TEST_F(TextTest, RendersAtTheSizeItShowsAt) {
  // 100 canvas units on a 540-pixel-high screen showing 1080 units: a 50-pixel font.
  Text* text = Load(Scene(R"("text": "Hg", "fontSize": 100, "wrap": false)"));
  Draw();
  const int small = text->renderedPixelSize().y;
  EXPECT_NEAR(small, TTF_FontHeight(engine::Font::Get(g.engine().resources(), 50)), 2);
  // No frame is run between the change and the draw, so drawing itself has to notice the new size.
  // At 200 units the font is 100 pixels, twice the first.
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
  // The rect is 300 units wide, which is 150 pixels at half a pixel a unit.
  EXPECT_LE(narrow.x, 150) << "no wider than the rect";
  text = Load(Scene(words + R"(, "wrap": false)", "[300, 600]"));
  Draw();
  const glm::ivec2 oneLine = text->renderedPixelSize();
  EXPECT_GT(oneLine.x, 150);
  // Both texts use the same font size, so the ratio of the heights tells how many lines the
  // wrapped one has: three at least.
  EXPECT_GE(narrow.y, 3 * oneLine.y) << "several lines";
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
  Text* text = Load(Scene(R"("text": "Hola", "fontSize": 80, "color": "#ff0000", "alignment": "UpperLeft")"));
  Draw();
  // The rect spans x 230 to 730 and y 195 to 345 in the window. This area starts at its top-left
  // corner; the other one, 590 + 140 by 295 + 50, ends at its bottom-right corner.
  EXPECT_GT(RedPixels({230, 195, 60, 40}), 20) << "top-left corner of the rect";
  EXPECT_EQ(RedPixels({590, 295, 140, 50}), 0) << "bottom-right corner";
  text->alignment = Text::Alignment::LowerRight;
  Draw();
  EXPECT_EQ(RedPixels({230, 195, 60, 40}), 0);
  EXPECT_GT(RedPixels({590, 295, 140, 50}), 20);
}

TEST_F(TextTest, MissingGlyphsAndBrokenBytesAreReportedNotFatal) {
  Text* text = Load(Scene(R"("text": "ok")"));
  // The last three bytes, E4 B8 AD, are the UTF-8 form of U+4E2D, the code the log line must name.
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

namespace {

// The rect of 300 x 130 units is 150 x 65 pixels. The same words are tried with no best fit, with
// a minimum low enough to fit and with one too high; in the last case the size stops at the
// minimum and the layout reports that it does not fit.
TEST_F(TextTest, BestFitShrinksUntilTheTextFitsItsRect) {
  const std::string fields = R"("text": "Tentar de novo agora", "fontSize": 90, "bold": true)";
  struct Case {
    const char* name;
    std::string extra;
    bool fits;
    float minShown, maxShown;  // canvas units
  };
  const Case cases[] = {
      {"too big without best fit", "", false, 90, 90},
      {"best fit shrinks it", R"(, "bestFit": true, "minFontSize": 20)", true, 20, 89},
      {"no smaller than the minimum", R"(, "bestFit": true, "minFontSize": 80)", false, 80, 80},
  };
  for (const Case& c : cases) {
    Text* text = Load(Scene(fields + c.extra, "[300, 130]"));
    const Text::Layout& l = text->layout();
    EXPECT_EQ(l.fits, c.fits) << c.name;
    EXPECT_GE(l.shownFontSize(), c.minShown - 1) << c.name;
    EXPECT_LE(l.shownFontSize(), c.maxShown + 1) << c.name;
    if (c.fits) {
      EXPECT_LE(l.block.x, 150 + 1) << c.name << ": 300 units are 150 pixels";
      EXPECT_LE(l.block.y, 65 + 1) << c.name;
      EXPECT_NE(l.lines.find('\n'), std::string::npos) << c.name << ": wrapped to use the height";
    }
    Draw();
    // For a case that fits, the picture drawn must be exactly as large as the block the layout
    // promised.
    EXPECT_EQ(text->renderedPixelSize(), c.fits ? l.block : text->renderedPixelSize()) << c.name;
  }
  // A text that fits keeps its size; a larger rect gives a larger fitted size.
  Text* text = Load(Scene(R"("text": "Go", "fontSize": 60, "bestFit": true)", "[300, 130]"));
  // Best fit only ever shrinks here: this short text has room to spare and still shows at its own
  // 60 units.
  EXPECT_TRUE(text->fits());
  EXPECT_NEAR(text->layout().shownFontSize(), 60, 1);
  text = Load(Scene(fields + R"(, "bestFit": true, "minFontSize": 20)", "[300, 130]"));
  const float small = text->layout().shownFontSize();
  // The size is copied before the rect grows, and no frame is run in between, so layout() must
  // itself see that the rect changed.
  g.Find("Canvas/Label")->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 130});
  EXPECT_GT(text->layout().shownFontSize(), small) << "laid out again when the rect changes";
}

TEST(TextLayout, IsKnownWithoutDrawingAndFollowsTheScreen) {
  // No renderer at all (a headless run without screenshots): the layout is the same.
  for (glm::ivec2 screen : {glm::ivec2{960, 540}, glm::ivec2{1920, 1080}, glm::ivec2{2520, 1080}}) {
    TestGame g(1, 1.0f / 60, false, screen);
    g.LoadSceneJson(Scene(R"("text": "Saltar nivel", "fontSize": 60, "bestFit": true, "wrap": false)", "[200, 80]"));
    g.Frames(1);
    Text* text = g.Find("Canvas/Label")->GetComponent<Text>();
    const Text::Layout& l = text->layout();
    EXPECT_TRUE(l.fits) << screen.x;
    EXPECT_EQ(l.lines, "Saltar nivel");
    EXPECT_LT(l.shownFontSize(), 60);
    // The scale follows the screen's height: 540 / 1080 gives 0.5, and both 1080-high screens give
    // 1, the wider one too.
    EXPECT_NEAR(l.unitPixels, float(screen.y) / 1080, 1e-5);
  }
}

// Headless frames draw on SDL's software renderer; a text there must show the same glyphs
// as the font renders them (its triangles used to drop thin columns, like the dot of an i).
TEST_F(TextTest, HeadlessTextShowsTheFontsOwnGlyphs) {
  Load(Scene(R"("text": "Skip level ili", "fontSize": 80, "color": "#ffffff", "wrap": false)", "[1600, 300]"));
  g.Frames(1);  // the engine's own frame, as a headless screenshot draws it
  sdl = g.engine().backend().renderer();
  ASSERT_NE(sdl, nullptr);
  // 80 units at 0.5 pixel a unit: the font at 40 pixels.
  TTF_Font* font = engine::Font::Get(g.engine().resources(), 40);
  ASSERT_NE(font, nullptr);
  // The font may still carry a style set by an earlier user, and a bold reference would not match
  // the plain label.
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  SDL_Surface* ref = TTF_RenderUTF8_Blended(font, "Skip level ili", SDL_Color{255, 255, 255, 255});
  ASSERT_NE(ref, nullptr);
  // TTF's blended text keeps its coverage in the alpha channel; after this conversion alpha is
  // byte 3 of each pixel. White text on a dark ground shows the same coverage in its red byte, so
  // the two can be compared.
  SDL_Surface* refRgba = SDL_ConvertSurfaceFormat(ref, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(ref);
  const glm::ivec2 screen = g.engine().screenSize();
  std::vector<Uint32> px(size_t(screen.x) * size_t(screen.y));
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), screen.x * 4);
  auto drawn = [&](int x, int y) { return int(reinterpret_cast<const Uint8*>(&px[size_t(y * screen.x + x)])[0]); };
  auto inked = [&](int x, int y) {
    return int(static_cast<const Uint8*>(refRgba->pixels)[y * refRgba->pitch + x * 4 + 3]);
  };
  // Line the two up by the top-left of their ink, then compare pixel by pixel.
  auto firstInk = [](int w, int h, auto&& at) {
    // Starting at {w, h} lets the first inked pixel win both minimums; with no ink at all the
    // result stays {w, h}. The smallest x and y are found separately and may come from different
    // pixels.
    glm::ivec2 m{w, h};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y) > 128) m = {std::min(m.x, x), std::min(m.y, y)};
    return m;
  };
  const glm::ivec2 a = firstInk(screen.x, screen.y, drawn), b = firstInk(refRgba->w, refRgba->h, inked);
  int differing = 0, ink = 0;
  for (int y = 0; y < refRgba->h; ++y)
    for (int x = 0; x < refRgba->w; ++x) {
      // Moves a reference pixel onto the screen by the offset between the two ink corners: with b
      // = {2, 8} and a = {300, 250}, reference (10, 20) is looked up at (308, 262).
      const int sx = x - b.x + a.x, sy = y - b.y + a.y;
      const int want = inked(x, y);
      const int got = sx >= 0 && sy >= 0 && sx < screen.x && sy < screen.y ? drawn(sx, sy) : 0;
      if (want > 128) ++ink;
      // Differences up to 80 of 255 pass, which leaves room for slightly different edge blending.
      if (std::abs(want - got) > 80) ++differing;
    }
  SDL_FreeSurface(refRgba);
  // Makes sure there was real ink to compare; the limit below is 2 percent of it, so 1000 inked
  // pixels allow 20 to differ.
  EXPECT_GT(ink, 200);
  EXPECT_LE(differing, ink / 50) << differing << " of " << ink << " inked pixels differ";
}

}  // namespace

// Line widths are kept per size, style and text; each is the font's own measure, however
// the font's style was left by whatever drew last.
TEST(TextLayout, LineWidthsAreTheFontsOwnAtEachSizeAndStyle) {
  TestGame g;
  engine::Resources& resources = g.engine().resources();
  auto measured = [&](int pixels, bool bold, const std::string& line) {
    TTF_Font* font = engine::Font::Get(resources, pixels);
    // The style belongs to the shared font object, so it is set before each measurement.
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return w;
  };
  const struct {
    int pixels;
    bool bold;
    std::string line;
  } cases[] = {{40, false, "Kaboom!"}, {40, true, "Kaboom!"}, {80, true, "Kaboom!"}, {4, true, "0n"}, {40, true, "n"}};
  // The second round asks for widths already asked for once, after other sizes and styles have
  // been used, so a kept width that mixed up its size, style or text would show.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases)
      EXPECT_EQ(engine::Font::LineWidth(resources, c.pixels, c.bold, c.line), measured(c.pixels, c.bold, c.line))
          << c.pixels << (c.bold ? " bold " : " ") << c.line;
  EXPECT_GT(engine::Font::LineWidth(resources, 80, true, "Kaboom!"),
            engine::Font::LineWidth(resources, 40, true, "Kaboom!"));
  EXPECT_EQ(engine::Font::LineWidth(resources, 40, false, ""), 0);
}
