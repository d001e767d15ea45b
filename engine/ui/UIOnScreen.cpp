/*
 * Lists what the active canvases show, as paths with bounding boxes in screen pixels. Each canvas
 * is refreshed, its graphics are collected, and those that are fully transparent or have no area
 * are dropped. Text entries also carry their string and whether it fits.
 */
#include "engine/ui/UIOnScreen.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsHelpers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

std::vector<UIOnScreen> ActiveUIOnScreen(Scene& scene, glm::ivec2 screen) {
  std::vector<UIOnScreen> out;
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
    if (!canvas->isActiveAndEnabled()) continue;
    // Comes before any rect or transform is read, so that pending field changes are laid out
    // first.
    canvas->Refresh();
    const Rect area = canvas->rect();
    const float ppu = canvas->pixelsPerUnit(screen);
    // Canvas units (origin at the centre, y up) to screen pixels (top-left origin, y down).
    auto toPixel = [&](const glm::vec3& world) {
      const glm::vec2 c = canvas->WorldToCanvas(world);
      // In a 1920 x 1080 area centred on the origin, at 1 pixel per unit, (0, 0) maps to (960,
      // 540).
      return glm::vec2{(c.x - area.xMin()) * ppu, (area.yMax() - c.y) * ppu};
    };
    for (const Canvas::DrawItem& item : canvas->CollectGraphics()) {
      Graphic& g = *item.graphic;
      if (!(g.drawnColor(item.alpha).a > 0)) continue;  // faded out: nothing shows
      const Rect local = g.localRect();
      const Transform& t = g.transform();
      // Starts inside out, so the first corner replaces both bounds.
      glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
      for (glm::vec2 corner :
           {local.min(), glm::vec2(local.xMax(), local.yMin()), local.max(), glm::vec2(local.xMin(), local.yMax())}) {
        // All four corners are needed: under rotation, any of them can be the outermost.
        const glm::vec2 p = toPixel(t.TransformPoint({corner.x, corner.y, 0}));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      if (!(hi.x - lo.x > 0 && hi.y - lo.y > 0)) continue;  // scaled to nothing
      UIOnScreen e;
      e.path = ObjectPath(g.gameObject());
      e.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      if (auto* text = dynamic_cast<Text*>(&g)) {
        e.isText = true;
        e.text = text->text();
        // Uses the scale of the screen passed in, whereas fits() would lay out for the engine's
        // own screen.
        e.fits = text->layout(ppu).fits;
      }
      out.push_back(std::move(e));
    }
  }
  return out;
}

}  // namespace engine
