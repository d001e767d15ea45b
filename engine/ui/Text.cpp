/*
 * Breaks a string into lines, finds the pixel size to show it at, renders it to textures and draws
 * them as quads. DrawGraphic drives it: layout() yields the broken lines and size, these form a
 * Key, and Render makes new textures only when the Key or the renderer differs. Layout and
 * textures are cached apart, so fits() can be asked without drawing. Sizes are authored in canvas
 * units, measured in window pixels, and divided back into canvas units to place the quads.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

// Column and Row rely on the enum's order, three columns to a row: MiddleRight is 5, so column 2
// and row 1.
int Column(Text::Alignment a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(Text::Alignment a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower

// A text outside any canvas is sized as if on the reference canvas' height.
constexpr float kNoCanvasHeight = 1080;

// 60 units at 1.5 pixels each give 90. Zero, negative and non-finite sizes give 0, which callers
// take as nothing to show; the cap comes before the rounding, so a huge value cannot overflow the
// int.
int PixelsOf(float canvasUnits, float pixelsPerCanvasUnit) {
  const float px = canvasUnits * pixelsPerCanvasUnit;
  if (!std::isfinite(px) || px <= 0) return 0;
  return int(std::lround(std::min(px, float(Font::kMaxPixelSize))));
}

}  // namespace

Text::~Text() { Release(); }

void Text::Release() {
  // Textures belong to their renderer; one that is already gone took them with it.
  if (owner_) {
    if (fill_.texture) SDL_DestroyTexture(fill_.texture);
    if (outline_.texture) SDL_DestroyTexture(outline_.texture);
  }
  // Clearing the handles and the flag makes a repeated call (disable, destroy, destructor) do
  // nothing, and the next Render build the textures anew.
  fill_ = {};
  outline_ = {};
  rendered_ = false;
  owner_ = nullptr;
}

Text::Layer Text::RenderLayer(SDL_Renderer* sdl, const Key& key, int outlinePixels) {
  Layer layer;
  TTF_Font* font = Font::Get(Engine::current().resources(), key.pixels, outlinePixels);
  if (!font) return layer;
  // Font::Get is asked for a pixel size and outline only, so style and alignment are set on the
  // font before each render.
  TTF_SetFontStyle(font, key.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontWrappedAlign(font, key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                 : TTF_WRAPPED_ALIGN_RIGHT);
  // Checked in the fill pass only, or an outlined text would warn twice about the same glyph.
  if (outlinePixels == 0) {
    if (const std::uint32_t missing = Font::FirstMissingGlyph(font, key.text)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", unsigned(missing));
      LogWarning("text on '", name(), "': the game font has no glyph for ", code);
    }
  }
  // Lines are broken by the layout; the renderer only follows the breaks.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) {
    LogError("text on '", name(), "': cannot render \"", key.text.substr(0, 40), "\": ", TTF_GetError());
    return layer;
  }
  layer.texture = SDL_CreateTextureFromSurface(sdl, surface);
  if (layer.texture) {
    SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
    layer.size = {surface->w, surface->h};
  } else {
    LogError("text on '", name(), "': cannot make a texture of ", surface->w, " x ", surface->h,
             " px: ", SDL_GetError());
  }
  // The texture holds its own copy of the pixels, so the surface is freed whether or not the
  // texture was made.
  SDL_FreeSurface(surface);
  return layer;
}

void Text::Render(SDL_Renderer* sdl, const Key& key) {
  if (rendered_ && owner_ == sdl && key == key_) return;
  if (owner_ == sdl) {
    Release();
  } else {
    fill_ = {};  // made by another renderer: not ours to free any more
    outline_ = {};
  }
  owner_ = sdl;
  key_ = key;
  rendered_ = true;  // a failure is logged once, not every frame
  fill_ = RenderLayer(sdl, key, 0);
  // The outline is optional: if its layer fails, the fill is still drawn without it.
  if (fill_.texture && key.outlinePixels > 0) outline_ = RenderLayer(sdl, key, key.outlinePixels);
}

// Greedy breaking: each word joins the current line while the result is no wider than wrapPixels,
// otherwise it starts the next one. A wrapPixels of 0 breaks only at the text's own line breaks.
// On failure the outputs are left untouched.
bool Text::BreakLines(int pixels, int wrapPixels, int outlinePixels, std::string& lines, glm::ivec2& block) const {
  Resources& resources = Engine::current().resources();
  TTF_Font* font = Font::Get(resources, pixels, 0);
  if (!font) return false;
  auto width = [&](const std::string& line) {
    // The outline widens every line by its width on each side.
    return Font::LineWidth(resources, pixels, bold, line) + 2 * outlinePixels;
  };
  lines.clear();
  int widest = 0, count = 0;
  auto emit = [&](const std::string& line) {
    if (count++ > 0) lines += '\n';
    lines += line;
    widest = std::max(widest, width(line));
  };
  size_t start = 0;
  // One pass per paragraph. An empty one still emits a line, so "a\n\nb" gives three lines and
  // "a\n" gives two.
  for (;;) {
    const size_t end = content.find('\n', start);
    const std::string paragraph = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string line;
    size_t w = 0;
    for (;;) {
      // Two spaces in a row yield an empty word, which keeps both spaces inside a line; at the
      // start of a line such empty words add nothing, so leading spaces vanish.
      const size_t space = paragraph.find(' ', w);
      const std::string word = paragraph.substr(w, space == std::string::npos ? std::string::npos : space - w);
      std::string candidate = line.empty() ? word : line + ' ' + word;
      // A word wider than the whole line stays on its own line; best fit shrinks it.
      if (!line.empty() && wrapPixels > 0 && width(candidate) > wrapPixels) {
        emit(line);
        line = word;
      } else {
        line = std::move(candidate);
      }
      if (space == std::string::npos) break;
      w = space + 1;
    }
    emit(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The outline's height counts once for the block, not per line: 3 lines with a skip of 40 and an
  // outline of 2 give 124.
  block = {widest, count * TTF_FontLineSkip(font) + 2 * outlinePixels};
  return true;
}

const Text::Layout& Text::layout() {
  const Engine* e = Engine::currentOrNull();
  const glm::ivec2 screen = e ? e->screenSize() : glm::ivec2{0, 0};
  const Canvas* cv = canvas();
  // A 1440 pixel high screen without a canvas gives 1.33 pixels per unit. With no engine either,
  // the scale is 0 and the layout comes out empty.
  return layout(cv ? cv->pixelsPerUnit(screen) : screen.y > 0 ? float(screen.y) / kNoCanvasHeight : 0);
}

const Text::Layout& Text::layout(float unitPixels) {
  const Rect r = localRect();
  const LayoutKey k{content, fontSize, minFontSize, outlineWidth, unitPixels, r.size(), bold, wrap, bestFit};
  // Every input read below must be in LayoutKey, or changing it would return a stale layout.
  if (laidOut_ && k == layoutKey_) return layout_;
  laidOut_ = true;
  layoutKey_ = k;
  layout_ = {};
  layout_.unitPixels = unitPixels;
  const int hi = PixelsOf(fontSize, unitPixels);
  if (content.empty() || hi <= 0) return layout_;

  const float rectW = r.width * unitPixels, rectH = r.height * unitPixels;
  // 0 means no wrapping, so a very narrow rect is raised to 1 pixel to keep it wrapping.
  const int wrapPixels = wrap && r.width > 0 ? std::max(1, int(rectW)) : 0;
  const int outlinePixels = outlineWidth > 0 ? std::max(1, PixelsOf(outlineWidth, unitPixels)) : 0;
  // A pixel of slack for the rounding of sizes to whole pixels.
  auto within = [&](glm::ivec2 b) {
    // A side of zero or less sets no limit in that direction.
    return (r.width <= 0 || float(b.x) <= rectW + 1) && (r.height <= 0 || float(b.y) <= rectH + 1);
  };
  auto at = [&](int pixels, Layout& out) {
    out.unitPixels = unitPixels;
    out.pixels = pixels;
    if (!BreakLines(pixels, wrapPixels, outlinePixels, out.lines, out.block)) return false;
    out.fits = within(out.block);
    return true;
  };
  Layout best;
  // The key is already stored, so a font that cannot be opened leaves an empty layout and is not
  // tried again until an input changes.
  if (!at(hi, best)) return layout_;
  // The early return above ensures hi is at least 1, as clamp needs. A minFontSize above fontSize
  // gives lo == hi, and so no search.
  const int lo = bestFit ? std::clamp(PixelsOf(minFontSize, unitPixels), 1, hi) : hi;
  if (!best.fits && lo < hi) {
    // The largest size that fits: wider text needs more room at every size, so a search
    // between the smallest and the authored size finds it.
    Layout probe;
    if (at(lo, probe) && !probe.fits) {
      best = probe;  // not even the smallest size fits: shown at that size, reported unfit
    } else {
      best = probe;
      // Both ends are already tried. With lo 36 and hi 90 the range is 37 to 89 and the first
      // probe is 63: a fit moves on to 64 to 89, a miss to 37 to 62. best holds the largest size
      // found to fit, after at most 6 probes here.
      int a = lo + 1, b = hi - 1;
      while (a <= b) {
        const int m = (a + b) / 2;
        if (at(m, probe) && probe.fits) {
          best = probe;
          a = m + 1;
        } else {
          b = m - 1;
        }
      }
    }
  }
  layout_ = best;
  return layout_;
}

void Text::DrawGraphic(RenderContext& ctx, float groupAlpha) {
  if (!ctx.sdl || content.empty()) return;
  const Color c = drawnColor(groupAlpha);
  if (!(c.a > 0)) return;
  const Canvas* cv = canvas();
  const float unitPixels = cv                 ? cv->pixelsPerUnit(ctx.screen)
                           : ctx.screen.y > 0 ? float(ctx.screen.y) / kNoCanvasHeight
                                              : 0;
  if (!(unitPixels > 0)) return;
  const Layout& shown = layout(unitPixels);
  if (shown.pixels <= 0) return;
  Key key;
  key.text = shown.lines;
  key.pixels = shown.pixels;
  // Must match outlinePixels in layout(), which measured the block with it.
  key.outlinePixels = outlineWidth > 0 ? std::max(1, PixelsOf(outlineWidth, unitPixels)) : 0;
  // Only the column affects the rendered pixels, by aligning lines within the block; the row just
  // moves the quad.
  key.align = Column(alignment);
  key.bold = bold;
  Render(ctx.sdl, key);
  if (!fill_.texture) return;

  const Rect r = localRect();
  const glm::vec2 size = glm::vec2(fill_.size) / unitPixels;
  const int col = Column(alignment), row = Row(alignment);
  const float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - size.x / 2 : r.xMax() - size.x;
  // y points up, so upper text hangs from yMax: a block 40 high in a rect from -50 to 50 starts at
  // y 10.
  const float y = row == 0 ? r.yMax() - size.y : row == 1 ? r.center().y - size.y / 2 : r.yMin();
  const Rect block{x, y, size.x, size.y};

  glm::vec2 corners[4];
  if (outline_.texture) {
    Color oc = outlineColor * tint();
    // Makes the outline fade together with the text.
    oc.a *= c.a;
    const glm::vec2 osize = glm::vec2(outline_.size) / unitPixels;
    const glm::vec2 centre = block.center();
    // The outline texture is larger than the fill, so it is centred on the fill's block, and drawn
    // first so that the fill covers its inner part.
    WorldQuad({centre.x - osize.x / 2, centre.y - osize.y / 2, osize.x, osize.y}, corners);
    ctx.DrawQuad(outline_.texture, corners, oc);
  }
  WorldQuad(block, corners);
  // The glyphs are rendered white, so the colour passed here tints them without a new texture.
  ctx.DrawQuad(fill_.texture, corners, c);
}

const std::vector<std::pair<std::string, Text::Alignment>>& EnumNames<Text::Alignment>::table() {
  using A = Text::Alignment;
  static const std::vector<std::pair<std::string, A>> names{
      {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
      {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
      {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
  return names;
}

// Plain writes to these fields need no notice, since layout and Render compare their keys on each
// use.
REGISTER_TYPE(Text, Graphic) {
  t.field("text", &Text::content);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("bold", &Text::bold);
  t.field("wrap", &Text::wrap);
  t.field("outlineColor", &Text::outlineColor);
  t.field("outlineWidth", &Text::outlineWidth);
  t.field("bestFit", &Text::bestFit);
  t.field("minFontSize", &Text::minFontSize);
}

}  // namespace engine
