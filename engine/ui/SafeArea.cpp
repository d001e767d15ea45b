/*
 * Keeps the element's own RectTransform stretched over its parent, less an inset chosen from the
 * screen's aspect. Fit caches the component and the worked-out size, so a frame without changes
 * ends in a few comparisons.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// With the default fields a 2400 x 1080 screen (about 2.22) gets {130, 30}, while exactly 2:1
// still gets {40, 30}.
glm::vec2 SafeArea::InsetFor(float aspect) const {
  glm::vec2 inset = margin;
  if (aspect > kNotchedAspect) inset.x += notch;
  return inset;
}

void SafeArea::Fit() {
  // Asked every frame: the rect is found again only when the trees' shape changed.
  if (rectShape_ != Transform::shapeVersion()) {
    rect_ = GetComponent<RectTransform>();
    rectShape_ = Transform::shapeVersion();
  }
  RectTransform* rect = rect_;
  if (!rect) {
    LogError("safe area on '", gameObject().name(), "' has no RectTransform");
    return;
  }
  const Engine* e = Engine::currentOrNull();
  const glm::ivec2 s = e ? e->screenSize() : glm::ivec2{0, 0};
  if (s != fitScreen_ || margin != fitMargin_ || notch != fitNotch_) {
    const float aspect = s.x > 0 && s.y > 0 ? float(s.x) / float(s.y) : 16.0f / 9.0f;
    // The pivot is central, so sizeDelta must hold both sides: an inset of {130, 30} becomes
    // {-260, -60}.
    fitSize_ = -2.0f * InsetFor(aspect);
    fitScreen_ = s;
    fitMargin_ = margin;
    fitNotch_ = notch;
  }
  const glm::vec2 size = fitSize_;
  const bool stretched = rect->anchorMin == glm::vec2(0, 0) && rect->anchorMax == glm::vec2(1, 1) &&
                         rect->pivot == glm::vec2(0.5f, 0.5f) && rect->anchoredPosition == glm::vec2(0, 0);
  if (stretched && rect->sizeDelta == size) return;
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {0, 0};
  // Called last, because it lays out this rect and everything below from the four fields written
  // above.
  rect->SetSizeDelta(size);
}

REGISTER_TYPE(SafeArea, Component) {
  t.field("margin", &SafeArea::margin);
  t.field("notch", &SafeArea::notch);
}

}  // namespace engine
