#pragma once
// A UI text in the game font: UTF-8, fontSize in canvas units (100 = 100 reference pixels),
// broken into lines at spaces to the element's rect width and placed by alignment,
// optionally bold and outlined. With bestFit the size shrinks, down to minFontSize, until
// the broken text fits the rect. The text is laid out and rendered at the pixel size it
// shows at on screen, and both are kept until the text, its size, rect, screen or style
// change; colour changes only tint it.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  std::string content;  // authored as "text"
  float fontSize = 60;
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // canvas units; 0 draws no outline
  bool bestFit = false;
  float minFontSize = 24;  // canvas units: best fit shrinks no further

  // The text as it shows on the current screen.
  struct Layout {
    std::string lines;       // the text with a line break wherever it wraps
    int pixels = 0;          // font size in window pixels (0: nothing to show)
    glm::ivec2 block{0, 0};  // the lines' size in window pixels, outline included
    float unitPixels = 0;    // window pixels per canvas unit
    bool fits = true;        // the block lies within the rect
    float shownFontSize() const { return unitPixels > 0 ? float(pixels) / unitPixels : 0; }
  };

  Text() = default;
  ~Text() override;

  const std::string& text() const { return content; }
  void SetText(const std::string& value) { content = value; }

  // Size of the last rendered text in window pixels ({0, 0} before it was drawn).
  glm::ivec2 renderedPixelSize() const { return fill_.size; }
  // Laid out for the engine's screen (or the pixels per canvas unit given), best fit
  // applied; recomputed only when something it depends on changed.
  const Layout& layout();
  const Layout& layout(float unitPixels);
  // Whether the text, as shown, fits its rect.
  bool fits() { return layout().fits; }

  void DrawGraphic(RenderContext& ctx, float groupAlpha) override;
  void OnDestroy() override { Release(); }
  void OnDisable() override { Release(); }

 private:
  struct Layer {
    SDL_Texture* texture = nullptr;
    glm::ivec2 size{0, 0};
  };
  struct Key {
    std::string text;
    int pixels = 0, outlinePixels = 0, align = 0;
    bool bold = false;
    bool operator==(const Key&) const = default;
  };
  struct LayoutKey {
    std::string text;
    float fontSize = 0, minFontSize = 0, outlineWidth = 0, unitPixels = 0;
    glm::vec2 rect{0, 0};
    bool bold = false, wrap = true, bestFit = false;
    bool operator==(const LayoutKey&) const = default;
  };
  // The text broken to a width at one pixel size; false when the font cannot be opened.
  bool BreakLines(int pixels, int wrapPixels, int outlinePixels, std::string& lines, glm::ivec2& block) const;
  void Render(SDL_Renderer* sdl, const Key& key);
  Layer RenderLayer(SDL_Renderer* sdl, const Key& key, int outlinePixels);
  void Release();

  Layer fill_, outline_;
  Key key_;
  Layout layout_;
  LayoutKey layoutKey_;
  bool laidOut_ = false;
  bool rendered_ = false;
  SDL_Renderer* owner_ = nullptr;
};

template <>
struct EnumNames<Text::Alignment> {
  static const std::vector<std::pair<std::string, Text::Alignment>>& table();
};

}  // namespace engine
