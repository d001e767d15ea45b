/*
 * Draws a sprite or a plain colour over the element's rect. drawnRect first fits the rect to the
 * picture's proportions if asked, then narrows the rect and the texture span by the same
 * fractions, so a partly filled picture is cut off and not squeezed. DrawGraphic leaves early when
 * nothing would show.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Image::drawnRect(glm::vec4* uv) const {
  Rect r = localRect();
  if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 && r.height > 0) {
    const float art = float(sprite->width()) / float(sprite->height());
    // The rect is wider than the picture, so the height stays and the width shrinks: a square
    // sprite in a 200 x 100 rect gets w = 100 and moves right by 50.
    if (r.width / r.height > art) {
      const float w = r.height * art;
      r = {r.x + (r.width - w) / 2, r.y, w, r.height};
    } else {
      const float h = r.width / art;
      r = {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
  }
  float x0 = 0, x1 = 1;
  if (type == Type::Filled) x1 = std::clamp(fillAmount, 0.0f, 1.0f);
  // std::clamp lets NaN through, so a NaN fill is turned into an empty one here.
  if (std::isnan(x1)) x1 = 0;
  float m0 = 0, m1 = 1;
  material.VisibleSpan(false, m0, m1);
  x0 = std::max(x0, m0);
  x1 = std::min(x1, m1);
  // Spans that do not overlap give zero width, never a negative one. With a fill of 0.5 and a
  // material span of 0.25 to 1, a rect from x = -100 with width 200 is drawn from -50 with width
  // 50.
  if (x1 <= x0) x1 = x0;
  if (uv) *uv = {x0, 0, x1, 1};
  return {r.x + r.width * x0, r.y, r.width * (x1 - x0), r.height};
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = GetComponent<RectTransform>()) rt->SetSizeDelta({float(sprite->width()), float(sprite->height())});
}

void Image::DrawGraphic(RenderContext& ctx, float groupAlpha) {
  if (!ctx.sdl) return;
  const Color c = drawnColor(groupAlpha) * material.GetColor(Material::kColor);
  // Written as a negated test so that a NaN alpha also draws nothing.
  if (!(c.a > 0)) return;
  SDL_Texture* texture = nullptr;
  if (sprite) {
    texture = sprite->Texture(ctx.sdl);
    if (!texture) return;  // a picture without pixels shows nothing, not a solid block
  }
  glm::vec4 uv;
  const Rect r = drawnRect(&uv);
  if (!(r.width > 0) || !(r.height > 0)) return;
  glm::vec2 corners[4];
  WorldQuad(r, corners);
  ctx.DrawQuad(texture, corners, c, uv);
}

const std::vector<std::pair<std::string, Image::Type>>& EnumNames<Image::Type>::table() {
  static const std::vector<std::pair<std::string, Image::Type>> names{{"Simple", Image::Type::Simple},
                                                                      {"Filled", Image::Type::Filled}};
  return names;
}

REGISTER_TYPE(Image, Graphic) {
  t.field("sprite", &Image::sprite);
  t.field("preserveAspect", &Image::preserveAspect);
  t.field("imageType", &Image::type);  // "type" names the component
  t.field("fillAmount", &Image::fillAmount);
  t.field("material", &Image::material);
}

}  // namespace engine
