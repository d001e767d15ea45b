#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/Angles.h"
#include "engine/core/Bits.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The rect this element is laid out in: the nearest parent element, or the canvas.
struct RectTransform::Parent {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  Transform* transform = nullptr;  // whose local space the layout numbers are in
  bool direct = true;              // it is this element's Transform parent (no plain object between)

  explicit operator bool() const { return transform != nullptr; }
  Rect localRect() const { return rect ? rect->localRect() : canvas ? canvas->rect() : Rect{}; }
};

void RectTransform::FindLayoutParent() const {
  ownCanvas_ = GetComponent<Canvas>();
  parentRect_ = nullptr;
  parentCanvas_ = nullptr;
  parentTransform_ = nullptr;
  parentDirect_ = true;
  Transform* direct = transform().parent();
  for (Transform* t = direct; t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (Canvas* c = g.GetComponent<Canvas>()) {
      parentCanvas_ = c;
    } else if (RectTransform* r = g.GetComponent<RectTransform>()) {
      parentRect_ = r;
    } else {
      continue;
    }
    parentTransform_ = t;
    parentDirect_ = t == direct;
    break;
  }
  shapeSeen_ = Transform::shapeVersion();
}

RectTransform::Parent RectTransform::layoutParent() const {
  if (shapeSeen_ != Transform::shapeVersion()) FindLayoutParent();
  Parent p;
  p.rect = parentRect_;
  p.canvas = parentCanvas_;
  p.transform = parentTransform_;
  p.direct = parentDirect_;
  return p;
}

glm::vec2 RectTransform::anchorReference(const Rect& r) const {
  const glm::vec2 lo = r.min() + anchorMin * r.size();
  const glm::vec2 hi = r.min() + anchorMax * r.size();
  return lo + (hi - lo) * pivot;
}

glm::vec2 RectTransform::size() const {
  if (const Canvas* c = ownCanvas()) return c->rect().size();
  // Anchors on one point: the size is the element's own, whatever its parent's.
  if (anchorMin == anchorMax) return sizeDelta;
  const Parent p = layoutParent();
  const glm::vec2 parentSize = p ? p.localRect().size() : glm::vec2(0, 0);
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

Rect RectTransform::localRect() const {
  if (const Canvas* c = ownCanvas()) return c->rect();
  const glm::vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::canvasPivot() const {
  if (ownCanvas()) return {0, 0};
  const Parent p = layoutParent();
  if (!p) return anchoredPosition;
  const glm::vec2 base = p.rect ? p.rect->canvasPivot() : glm::vec2(0, 0);
  return base + anchorReference(p.localRect()) + anchoredPosition;
}

Rect RectTransform::rect() const {
  const glm::vec2 c = canvasPivot();
  const Rect r = localRect();
  return {c.x + r.x, c.y + r.y, r.width, r.height};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void RectTransform::Apply() {
  if (ownCanvas()) return;  // the canvas places its own object
  const Parent p = layoutParent();
  if (!p) return;
  ApplyIn(p, p.localRect());
}

glm::vec2 RectTransform::SizeIn(const Parent& parent, const Rect& parentRect) const {
  if (anchorMin == anchorMax) return sizeDelta;
  const glm::vec2 parentSize = parent ? parentRect.size() : glm::vec2(0, 0);
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

void RectTransform::ApplyIn(const Parent& p, const Rect& parentRect) {
  Transform& t = transform();
  Transform* parent = t.parent();
  const glm::vec3 current = t.localPosition();
  const glm::vec2 ref = anchorReference(parentRect);
  if ((written_ && current != lastWritten_) || adoptTransform_) {
    // Someone moved the Transform: its pivot is the element's new place.
    adoptTransform_ = false;
    glm::vec2 inLayout{current.x, current.y};
    if (!p.direct) {
      const glm::vec3 w = parent->TransformPoint(current);
      const glm::vec3 l = p.transform->InverseTransformPoint(w);
      inLayout = {l.x, l.y};
    }
    anchoredPosition = inLayout - ref;
  }
  const glm::vec2 pivotPos = ref + anchoredPosition;
  glm::vec3 local{pivotPos.x, pivotPos.y, current.z};
  if (!p.direct) {
    local = parent->InverseTransformPoint(p.transform->TransformPoint({pivotPos.x, pivotPos.y, 0}));
    local.z = current.z;
  }
  // The same place again writes nothing: a write makes everything below work out its world
  // pose again, and an element placed by code lays out its whole chain each time.
  if (!SameBits(local, current)) {
    Transform::LayoutWrite quiet(t);
    t.SetLocalPosition(local);
  }
  lastWritten_ = local;
  written_ = true;
}

// Parents first, from the canvas down, along the layout parents found once per change of
// the trees' shape (this runs for every element an animation moves, every frame). Each level
// hands its own rect to the next, so no level works out its parents' sizes again.
Rect RectTransform::ApplyChainRect() {
  if (Canvas* own = ownCanvas()) return own->Place();
  const Parent p = layoutParent();
  const Rect parentRect = ApplyChainIn(p);
  const glm::vec2 s = SizeIn(p, parentRect);
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::ApplyChainIn(const Parent& p) {
  Rect parentRect{};
  if (p.rect) parentRect = p.rect->ApplyChainRect();
  else if (p.canvas) parentRect = p.canvas->Place();
  if (p) ApplyIn(p, parentRect);
  return parentRect;
}

void RectTransform::ApplyChain() { ApplyChainRect(); }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  anchoredPosition = position;
  Transform::UIChanged();
  ApplyChain();
}

// A new size or pivot moves the anchors of everything below, so that is laid out too.
void RectTransform::SetSizeDelta(glm::vec2 value) {
  sizeDelta = value;
  Transform::UIChanged();
  ApplyChain();
  LayOutBelow(gameObject());
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
  Transform::UIChanged();
  ApplyChain();
  LayOutBelow(gameObject());
}

void RectTransform::SetPivot(glm::vec2 value) {
  pivot = value;
  Transform::UIChanged();
  ApplyChain();
  LayOutBelow(gameObject());
}

void RectTransform::LayOutBelow(GameObject& object) {
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeInHierarchy() || c.GetComponent<Canvas>()) continue;
    if (auto* rt = c.GetComponent<RectTransform>()) rt->Apply();
    LayOutBelow(c);
  }
}

void RectTransform::LayOutMarked(GameObject& object, bool all) {
  for (Transform* child : object.transform().children()) {
    if (!all && !child->layoutDirty()) continue;
    GameObject& c = child->gameObject();
    if (c.GetComponent<Canvas>()) continue;  // a nested canvas lays out (and clears) its own
    child->ClearLayoutDirty();
    // A hidden branch is laid out as it is shown again.
    if (!c.activeInHierarchy()) continue;
    bool below = all;
    if (auto* rt = c.GetComponent<RectTransform>()) {
      rt->Apply();
      const glm::vec2 s = rt->size();
      if (s != rt->laidOutSize_) {
        rt->laidOutSize_ = s;
        below = true;
      }
    }
    LayOutMarked(c, below);
  }
}

void RectTransform::worldCorners(glm::vec3 out[4]) {
  const Rect r = ApplyChainRect();
  // As Transform::TransformPoint for each corner, with the pose read and turned once.
  const Transform& t = transform();
  const glm::vec3 scale = t.lossyScale();
  const Turn turn(t.rotation());
  const glm::vec3 p = t.position();
  const glm::vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 d = turn({corners[i].x * scale.x, corners[i].y * scale.y});
    out[i] = {p.x + d.x, p.y + d.y, p.z + 0.0f * scale.z};
  }
}

glm::vec3 RectTransform::worldPosition() {
  ApplyChain();
  return transform().position();
}

void RectTransform::SetWorldPosition(const glm::vec3& world) {
  if (!ownCanvas()) {
    if (const Parent p = layoutParent()) {
      // As below, with the parent's rect worked out once: the rect the chain hands down is
      // the one localRect() would give (a word rising every frame is placed this way).
      const Rect parentRect = ApplyChainIn(p);
      const glm::vec3 inLayout = p.transform->InverseTransformPoint(world);
      anchoredPosition = glm::vec2(inLayout.x, inLayout.y) - anchorReference(parentRect);
      ApplyIn(p, parentRect);
      return;
    }
  }
  ApplyChain();
  const Parent p = layoutParent();
  if (!p) {
    const float z = transform().position().z;
    transform().SetPosition({world.x, world.y, z});
    return;
  }
  const glm::vec3 inLayout = p.transform->InverseTransformPoint(world);
  anchoredPosition = glm::vec2(inLayout.x, inLayout.y) - anchorReference(p.localRect());
  Apply();
}

REGISTER_TYPE(RectTransform, Component) {
  t.field("anchorMin", &RectTransform::anchorMin);
  t.field("anchorMax", &RectTransform::anchorMax);
  t.field("pivot", &RectTransform::pivot);
  t.field("anchoredPosition", &RectTransform::anchoredPosition);
  t.field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
