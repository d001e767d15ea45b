/*
 * Turns a sprite, its object's pose and a material into one textured quad. Draw and PixelToLocal
 * both size it through drawnSize, so a mapped pixel matches the drawn art. Mirroring differs:
 * PixelToLocal negates the coordinate, while Draw keeps the corners and swaps the texture
 * coordinates.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Angles.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {}

glm::vec2 SpriteRenderer::drawnSize() const {
  const glm::vec2 own = sprite ? sprite->worldSize() : glm::vec2(0, 0);
  // Each axis falls back alone: size {3, 0} on a 2 by 1 sprite gives 3 by 1.
  return {size.x > 0 ? size.x : own.x, size.y > 0 ? size.y : own.y};
}

glm::vec2 SpriteRenderer::PixelToLocal(const glm::vec2& pixel) const {
  if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return {0, 0};
  const glm::vec2 s = drawnSize();
  float x = (pixel.x / float(sprite->width()) - 0.5f) * s.x;
  // Pixel rows run down, local y up: row 25 of 100, drawn 2 high, lands at (0.5 - 0.25) * 2 = 0.5.
  float y = (0.5f - pixel.y / float(sprite->height())) * s.y;
  return {flipX ? -x : x, flipY ? -y : y};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite) return;
  const glm::vec2 s = drawnSize();
  float x0 = 0, x1 = 1;
  material.VisibleSpan(flipX, x0, x1);
  if (x1 <= x0 || s.x <= 0 || s.y <= 0) return;

  glm::vec3 pos, scale;
  float rot = 0;
  ctx.DrawnPose(transform(), pos, rot, scale);
  const float c = std::cos(rot * kDegToRad), sn = std::sin(rot * kDegToRad);
  auto toWorld = [&](float lx, float ly) {
    // Scaling before rotating stretches the art along its own axes.
    const float x = lx * scale.x, y = ly * scale.y;
    return glm::vec2(pos.x + x * c - y * sn, pos.y + x * sn + y * c);
  };
  // Local quad, its left and right cut to the visible span.
  const float left = (x0 - 0.5f) * s.x, right = (x1 - 0.5f) * s.x, bottom = -0.5f * s.y, top = 0.5f * s.y;
  const glm::vec2 corners[4] = {toWorld(left, bottom), toWorld(right, bottom), toWorld(right, top), toWorld(left, top)};
  // The texture's u across the span: mirrored art reads it from the right.
  const float u0 = flipX ? 1 - x0 : x0, u1 = flipX ? 1 - x1 : x1;
  // v = 0 is the picture's top row, so flipY swaps the two ends.
  const float vTop = flipY ? 1.0f : 0.0f, vBottom = flipY ? 0.0f : 1.0f;
  const glm::vec4 uv{u0, vTop, u1, vBottom};
  const Color tint = color * material.GetColor(Material::kColor);
  ctx.DrawSprite(*sprite, corners, tint, uv);
}

REGISTER_TYPE(SpriteRenderer, WorldDrawable) {
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("color", &SpriteRenderer::color);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
  t.field("size", &SpriteRenderer::size);
  t.field("material", &SpriteRenderer::material);
}

}  // namespace engine
