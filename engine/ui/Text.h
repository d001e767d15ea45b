#pragma once
// A UI text in the game font: UTF-8, fontSize in canvas units (100 = 100 reference pixels),
// wrapped inside the element's rect and placed by alignment, optionally bold and outlined.
// The text is rendered at the pixel size it shows at on screen and the texture kept until
// the text, its size, wrap width, alignment or style change; colour changes only tint it.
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
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };

  std::string content;  // authored as "text"
  float fontSize = 60;
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // canvas units; 0 draws no outline

  Text() = default;
  ~Text() override;

  const std::string& text() const { return content; }
  void SetText(const std::string& value) { content = value; }

  // Size of the last rendered text in window pixels ({0, 0} before it was drawn).
  glm::ivec2 renderedPixelSize() const { return fill_.size; }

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
    int pixels = 0, wrapPixels = 0, outlinePixels = 0, align = 0;
    bool bold = false;
    bool operator==(const Key&) const = default;
  };
  void Render(SDL_Renderer* sdl, const Key& key);
  Layer RenderLayer(SDL_Renderer* sdl, const Key& key, int outlinePixels);
  void Release();

  Layer fill_, outline_;
  Key key_;
  bool rendered_ = false;
  SDL_Renderer* owner_ = nullptr;
};

template <>
struct EnumNames<Text::Alignment> {
  static const std::vector<std::pair<std::string, Text::Alignment>>& table();
};

}  // namespace engine
