#pragma once
// The game's TrueType font (<assets>/Fonts/GameFont.ttf, copied there by the build), opened
// at the pixel sizes texts are drawn at and kept in the engine's asset cache.
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

namespace engine {

class Resources;

class Font {
 public:
  static constexpr const char* kGameFont = "Fonts/GameFont.ttf";
  static constexpr int kMaxPixelSize = 2048;

  // The font at a pixel size (clamped to 1..kMaxPixelSize) with an outline of
  // outlinePixels (0: none); null, with one log line, when it cannot be opened.
  static TTF_Font* Get(Resources& resources, int pixelSize, int outlinePixels = 0);
  // The width in pixels of one line of text in the font at a pixel size (no outline), 0
  // when it cannot be measured. Measured once per size, style and text: a label that says
  // the same word at every blast is shaped once.
  static int LineWidth(Resources& resources, int pixelSize, bool bold, const std::string& line);
  // The first character of UTF-8 text the font cannot draw, or 0 when it draws them all
  // (malformed bytes count as drawable: the font shows its box for them).
  static std::uint32_t FirstMissingGlyph(TTF_Font* font, const std::string& utf8);
};

}  // namespace engine
