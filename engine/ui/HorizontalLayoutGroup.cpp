#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<HorizontalLayoutGroup::Item>& HorizontalLayoutGroup::Items() {
  if (itemsShape_ != Transform::shapeVersion()) {
    items_.clear();
    for (Transform* child : transform().children())
      if (auto* r = child->gameObject().GetComponent<RectTransform>()) items_.push_back({child, r});
    own_ = GetComponent<RectTransform>();
    itemsShape_ = Transform::shapeVersion();
  }
  return items_;
}

void HorizontalLayoutGroup::Layout() {
  const std::vector<Item>& items = Items();
  float total = 0;
  int count = 0;
  for (const Item& item : items) {
    if (!item.child->gameObject().activeSelf()) continue;
    total += item.rect->size().x * item.child->localScale().x;
    ++count;
  }
  if (count > 1) total += spacing * float(count - 1);
  float x = paddingLeft;
  if (childAlignCenter && own_) x = (own_->size().x - total) / 2;
  for (const Item& item : items) {
    if (!item.child->gameObject().activeSelf()) continue;
    RectTransform* r = item.rect;
    // Setting a rect lays out everything below it: only touch what moved.
    const glm::vec2 anchor{0, 0.5f};
    if (r->anchorMin != anchor || r->anchorMax != anchor) r->SetAnchors(anchor, anchor);
    if (r->pivot != anchor) r->SetPivot(anchor);
    if (r->anchoredPosition != glm::vec2(x, 0)) r->SetAnchoredPosition({x, 0});
    x += r->size().x * item.child->localScale().x + spacing;
  }
}

REGISTER_TYPE(HorizontalLayoutGroup, Component) {
  t.field("spacing", &HorizontalLayoutGroup::spacing);
  t.field("paddingLeft", &HorizontalLayoutGroup::paddingLeft);
  t.field("childAlignCenter", &HorizontalLayoutGroup::childAlignCenter);
}

}  // namespace engine
