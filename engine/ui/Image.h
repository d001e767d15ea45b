#pragma once
// A UI picture: a sprite stretched over the element's rect (a solid colour without one),
// tinted by colour. preserveAspect fits the picture inside the rect, centred. Filled images
// show fillAmount of it from the left edge (bars); a FillBar or Cutoff material narrows it
// the same way, and its _Color tints it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  Type type = Type::Simple;  // authored as "imageType"
  float fillAmount = 1;      // 0..1, Filled images
  Material material;

  // The part of the local rect drawn; with `uv`, the texture span {u0, v0, u1, v1} it shows.
  // Zero width when nothing shows.
  Rect drawnRect(glm::vec4* uv = nullptr) const;
  // Sizes the rect to the sprite's pixels (one canvas unit per pixel).
  void SetNativeSize();

  void DrawGraphic(RenderContext& ctx, float groupAlpha) override;
};

template <>
struct EnumNames<Image::Type> {
  static const std::vector<std::pair<std::string, Image::Type>>& table();
};

}  // namespace engine
