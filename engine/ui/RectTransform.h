#pragma once
// Where a UI element sits in its parent's rect (the canvas' rect at the top), in canvas
// units: anchors are fractions of the parent rect, the pivot a fraction of this rect,
// anchoredPosition the pivot's offset from the anchors' reference point, sizeDelta what the
// rect adds to the anchors' span. The element's Transform is kept at its pivot, so
// transform().position() is the pivot's world position and moves with its parents.
//
// Set the values through the Set... calls to see the effect at once; plain field writes
// take effect at the canvas' next refresh (LateUpdate, drawing, touch tests). Moving the
// Transform directly (SetPosition, a reparent) is taken over as the new anchored position;
// before the element was first laid out (a copy placed by Instantiate with a position) the
// authored anchoredPosition wins, so place such a copy with SetWorldPosition.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};

  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 value);

  // Width and height in canvas units.
  glm::vec2 size() const;
  // This rect relative to the pivot, in the element's own local units.
  Rect localRect() const;
  // The laid-out rect in canvas space (the elements' own scale and rotation left out;
  // worldCorners include them).
  Rect rect() const;
  // World corners: bottom-left, bottom-right, top-right, top-left.
  void worldCorners(glm::vec3 out[4]);
  // The pivot's world position, laid out first.
  glm::vec3 worldPosition();
  // Puts the pivot at a world point (z stays), by changing anchoredPosition.
  void SetWorldPosition(const glm::vec3& world);

  // The canvas this element belongs to, or null outside any canvas.
  Canvas* canvas() const;
  // Writes the Transform from the parent rect as it is now.
  void Apply();
  // Places the canvas and every rect from it down to this one.
  void ApplyChain();
  // Lays out every element below an object, parents first (a nested canvas does its own).
  static void LayOutBelow(GameObject& object);
  // The same for the branches marked as moved since the last layout only (all of them with
  // `all`): what the canvas does each refresh.
  static void LayOutMarked(GameObject& object, bool all);

  void Awake() override {
    transform().SetInLayout(true);
    ApplyChain();
  }
  void OnEnable() override { ApplyChain(); }
  // A copy placed at a world point keeps that point as its anchored position.
  void OnPlacedByCopy() override { adoptTransform_ = true; }

 private:
  struct Parent;
  Parent layoutParent() const;
  // The canvas on this element's own object, if it is a canvas' root.
  Canvas* ownCanvas() const {
    if (shapeSeen_ != Transform::shapeVersion()) FindLayoutParent();
    return ownCanvas_;
  }
  void FindLayoutParent() const;
  // The anchors' reference point in the parent's rect (in its local units).
  glm::vec2 anchorReference(const Rect& parentRect) const;
  // The size in a parent rect already worked out.
  glm::vec2 SizeIn(const Parent& parent, const Rect& parentRect) const;
  void ApplyIn(const Parent& parent, const Rect& parentRect);
  // ApplyChain, returning this element's own rect (localRect()) as laid out.
  Rect ApplyChainRect();
  // The same, returning the layout parent's rect as laid out (empty without a parent).
  Rect ApplyChainIn(const Parent& p);
  glm::vec2 canvasPivot() const;

  glm::vec3 lastWritten_{0, 0, 0};
  glm::vec2 laidOutSize_{0, 0};  // the size at the last layout: a new one moves the children
  bool written_ = false;
  bool adoptTransform_ = false;
  // The layout parent, found again when the trees' shape changed.
  mutable std::uint64_t shapeSeen_ = ~std::uint64_t(0);
  mutable Canvas* ownCanvas_ = nullptr;
  mutable RectTransform* parentRect_ = nullptr;
  mutable Canvas* parentCanvas_ = nullptr;
  mutable Transform* parentTransform_ = nullptr;
  mutable bool parentDirect_ = true;
};

}  // namespace engine
