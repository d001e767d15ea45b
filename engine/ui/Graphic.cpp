/*
 * Works out the colour, placement and hit test that the drawn UI parts share. WorldQuad takes
 * local corners through the transform to the world, and ContainsWorldPoint brings a world point
 * back through its inverse, so drawing and touch agree under scale and rotation. Draw looks up the
 * groups' alpha itself and then hands over to the subclass's DrawGraphic.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Draw(RenderContext& ctx) { DrawGraphic(ctx, CanvasGroup::AlphaAbove(gameObject())); }

// While tintedBy_ is set it wins, and a colour stored by SetTint does not show.
Color Graphic::tint() const { return tintedBy_ ? tintedBy_->StateColor() : tint_; }

Color Graphic::drawnColor(float groupAlpha) const {
  Color c = color * tint();
  c.a *= groupAlpha;
  return c;
}

Rect Graphic::localRect() const {
  if (const auto* rt = GetComponent<RectTransform>()) return rt->localRect();
  return {-50, -50, 100, 100};
}

bool Graphic::ContainsWorldPoint(const glm::vec3& world) const {
  const glm::vec3 s = transform().lossyScale();
  // Tested before the inverse transform, which would have to divide by the zero scale.
  if (s.x == 0 || s.y == 0) return false;  // collapsed (a popup scaled to nothing)
  const glm::vec3 local = transform().InverseTransformPoint(world);
  return localRect().Contains({local.x, local.y});
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::WorldQuad(const Rect& r, glm::vec2 out[4]) const {
  const Transform& t = transform();
  const glm::vec3 p[4] = {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0}),
                          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0})};
  for (int i = 0; i < 4; ++i) out[i] = {p[i].x, p[i].y};
}

REGISTER_TYPE(Graphic, Component) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
  t.field("behindParent", &Graphic::behindParent);
}

}  // namespace engine
