#pragma once
// Draws a sprite centred on its object, tinted by colour, mirrored by flipX/flipY, sized
// by the sprite's pixels per unit (or an authored size) and the object's scale.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Sprite;

class SpriteRenderer : public WorldDrawable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // World size before the object's scale; an axis at 0 takes the sprite's own size.
  glm::vec2 size{0, 0};
  Material material;

  // Width and height drawn before the object's scale.
  glm::vec2 drawnSize() const;
  // The point of the object's local space (before scale) where a sprite pixel lands,
  // pixel coordinates top-left origin; mirrored as drawn.
  glm::vec2 PixelToLocal(const glm::vec2& pixel) const;

  void Draw(RenderContext& ctx) override;
};

}  // namespace engine
