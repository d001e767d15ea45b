#pragma once
// The root of a UI tree, covering the main camera's view so every UI element has a world
// position. Its rect "expands" the 1920 x 1080 reference: the screen is scaled by the
// smaller of width / 1920 and height / 1080, so the reference rect always fits whole and
// the other side grows with the aspect (a 21:9 screen is 2520 x 1080 units, a 4:3 one
// 1920 x 1440). The canvas object sits at the camera's x, y with a scale of scaleFactor(),
// so its children's local units are canvas units. Canvas space has its origin at the
// centre of the view, y up.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/PoseStamp.h"
#include "engine/render/UIRoot.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Graphic;

class Canvas : public Component, public UIRoot {
 public:
  glm::vec2 referenceResolution{1920, 1080};
  int order = 0;  // authored as "sortingOrder": higher canvases draw on top and take touches first

  int sortingOrder() const override { return order; }

  // World units per canvas unit.
  float scaleFactor() const;
  // The canvas' own rect in canvas space: centred on the origin, the reference rect
  // expanded to the screen's aspect.
  Rect rect() const;
  // The expanded size for a screen aspect (width / height); the reference itself for a
  // degenerate reference or aspect.
  static glm::vec2 ExpandedSize(glm::vec2 reference, float aspect);
  // Window pixels per canvas unit on a screen of this many pixels.
  float pixelsPerUnit(glm::ivec2 screen) const;
  glm::vec2 WorldToCanvas(const glm::vec3& world) const;
  glm::vec3 CanvasToWorld(const glm::vec2& canvas) const;
  // Screen pixels (bottom-left origin) to the world plane of the canvas.
  glm::vec3 ScreenToWorld(glm::vec2 screen) const;

  // Follows the camera and lays out every element below; runs each LateUpdate and before
  // drawing and touch tests.
  void Refresh();
  // Only the canvas' own placement (cheap; elements call it before they place themselves).
  // Returns rect().
  Rect Place();

  // Active graphics below this canvas in drawing order (parents before children, siblings
  // by index), each with the product of the group alphas above it. Graphics under a nested
  // canvas belong to that one.
  struct DrawItem {
    Graphic* graphic;
    float alpha;          // product of the group alphas above it
    bool blocksRaycasts;  // false under a group that lets touches through
  };
  // The list is the canvas' own, reused: valid until the next call.
  const std::vector<DrawItem>& CollectGraphics() const;

  void DrawUI(RenderContext& ctx) override;

  void Awake() override {
    transform().SetInLayout(true);
    Refresh();
  }
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  const Camera* camera() const;
  // The same as rect(), scaleFactor() and Place() for a camera already found.
  Rect RectFor(const Camera* cam) const;
  static float ScaleFor(const Camera* cam, const Rect& r);
  Rect PlaceAt(const Camera* cam);

  // What the last placement was worked out from: the canvas' pose follows the camera's pose,
  // view and screen, and its own pose (its parent's included) is what it left.
  struct PlacedFrom {
    const Camera* camera;
    std::uint64_t cameraPose;
    float orthographicSize;
    glm::ivec2 screen;
    glm::vec2 reference;
    std::uint64_t ownPose;
    bool operator==(const PlacedFrom&) const = default;
  };
  PlacedFrom placedFrom_{};
  Rect placedRect_{};
  bool placed_ = false;
  PoseStamp ownPose_;
  mutable std::vector<DrawItem> drawItems_;
  // The rect of the last layout: a new one (another aspect) lays out every element again.
  Rect laidOutRect_{};
  bool laidOut_ = false;
};

}  // namespace engine
