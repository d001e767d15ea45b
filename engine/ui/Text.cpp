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

namespace engine {

namespace {

int Column(Text::Alignment a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(Text::Alignment a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower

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
  fill_ = {};
  outline_ = {};
  rendered_ = false;
  owner_ = nullptr;
}

Text::Layer Text::RenderLayer(SDL_Renderer* sdl, const Key& key, int outlinePixels) {
  Layer layer;
  TTF_Font* font = Font::Get(Engine::current().resources(), key.pixels, outlinePixels);
  if (!font) return layer;
  TTF_SetFontStyle(font, key.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontWrappedAlign(font, key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                 : TTF_WRAPPED_ALIGN_RIGHT);
  if (outlinePixels == 0) {
    if (const std::uint32_t missing = Font::FirstMissingGlyph(font, key.text)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", unsigned(missing));
      LogWarning("text on '", name(), "': the game font has no glyph for ", code);
    }
  }
  // The outline widens every line, so it wraps at the widened width to break the same way.
  const int wrap = key.wrapPixels > 0 ? key.wrapPixels + 2 * outlinePixels : 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        Uint32(wrap));
  if (!surface) {
    LogError("text on '", name(), "': cannot render \"", key.text.substr(0, 40), "\": ", TTF_GetError());
    return layer;
  }
  layer.texture = SDL_CreateTextureFromSurface(sdl, surface);
  if (layer.texture) {
    SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
    layer.size = {surface->w, surface->h};
  } else {
    LogError("text on '", name(), "': cannot make a texture of ", surface->w, " x ", surface->h, " px: ",
             SDL_GetError());
  }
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
  if (fill_.texture && key.outlinePixels > 0) outline_ = RenderLayer(sdl, key, key.outlinePixels);
}

void Text::DrawGraphic(RenderContext& ctx, float groupAlpha) {
  if (!ctx.sdl || content.empty()) return;
  const Color c = drawnColor(groupAlpha);
  if (!(c.a > 0)) return;
  const Canvas* cv = canvas();
  const float scale = cv ? cv->scaleFactor() : ctx.viewHeight() / 1920.0f;
  const float unitPixels = scale * ctx.pixelsPerUnit();  // window pixels per canvas unit
  if (!(unitPixels > 0)) return;
  const Rect r = localRect();
  Key key;
  key.text = content;
  key.pixels = PixelsOf(fontSize, unitPixels);
  if (key.pixels <= 0) return;
  key.wrapPixels = wrap && r.width > 0 ? std::max(1, int(r.width * unitPixels)) : 0;
  key.outlinePixels = outlineWidth > 0 ? std::max(1, PixelsOf(outlineWidth, unitPixels)) : 0;
  key.align = Column(alignment);
  key.bold = bold;
  Render(ctx.sdl, key);
  if (!fill_.texture) return;

  const glm::vec2 size = glm::vec2(fill_.size) / unitPixels;
  const int col = Column(alignment), row = Row(alignment);
  const float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - size.x / 2 : r.xMax() - size.x;
  const float y = row == 0 ? r.yMax() - size.y : row == 1 ? r.center().y - size.y / 2 : r.yMin();
  const Rect block{x, y, size.x, size.y};

  glm::vec2 corners[4];
  if (outline_.texture) {
    Color oc = outlineColor * tint();
    oc.a *= c.a;
    const glm::vec2 osize = glm::vec2(outline_.size) / unitPixels;
    const glm::vec2 centre = block.center();
    WorldQuad({centre.x - osize.x / 2, centre.y - osize.y / 2, osize.x, osize.y}, corners);
    ctx.DrawQuad(outline_.texture, corners, oc);
  }
  WorldQuad(block, corners);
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

REGISTER_TYPE(Text, Graphic) {
  t.field("text", &Text::content);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("bold", &Text::bold);
  t.field("wrap", &Text::wrap);
  t.field("outlineColor", &Text::outlineColor);
  t.field("outlineWidth", &Text::outlineWidth);
}

}  // namespace engine
