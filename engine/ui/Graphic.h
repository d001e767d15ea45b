#pragma once
// Base of the UI's drawn parts (Image, Text). Drawn by their canvas in hierarchy order, not
// by the world pass; the rect is their object's RectTransform (a 100 x 100 rect around the
// pivot without one).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;

class Graphic : public Component, public Drawable {
 public:
  Color color = Color::White();
  // Whether touches stop on this graphic (and find the button it belongs to).
  bool raycastTarget = true;
  // Drawn before (under) its parent's graphics instead of after them.
  bool behindParent = false;

  bool isUI() const override { return true; }
  // Draws with the alpha of the groups above it (the canvas passes that itself).
  void Draw(RenderContext& ctx) override;
  virtual void DrawGraphic(RenderContext& ctx, float groupAlpha) = 0;

  // Colour as drawn: colour times the button tint, alpha times the groups' alpha.
  Color drawnColor(float groupAlpha) const;
  // A button's state colour; white when no button drives this graphic. A switched-on button
  // that drives it gives its state's colour as it is now: it is asked when the graphic is drawn
  // (or this is read), not written every frame.
  Color tint() const;
  void SetTint(const Color& tint) { tint_ = tint; }

  // The rect this graphic fills, relative to its pivot, in its own local units.
  Rect localRect() const;
  // Whether a world point falls inside the rect as placed (scale and rotation included).
  bool ContainsWorldPoint(const glm::vec3& world) const;
  Canvas* canvas() const;

 protected:
  // World corners of a local rect: bottom-left, bottom-right, top-right, top-left.
  void WorldQuad(const Rect& local, glm::vec2 out[4]) const;

 private:
  friend class Button;
  Color tint_ = Color::White();
  const Button* tintedBy_ = nullptr;
};

}  // namespace engine
