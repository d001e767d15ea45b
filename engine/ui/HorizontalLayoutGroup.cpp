#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<HorizontalLayoutGroup::Item>& HorizontalLayoutGroup::Items() {
  if (itemsShape_ != Transform::shapeVersion()) {
    items_.clear();
    for (Transform* child : transform().children())
      if (auto* r = child->gameObject().GetComponent<RectTransform>()) items_.push_back({child, r, 0, false});
    own_ = GetComponent<RectTransform>();
    itemsShape_ = Transform::shapeVersion();
  }
  return items_;
}

void HorizontalLayoutGroup::Layout() {
  std::vector<Item>& items = Items();
  float total = 0;
  int count = 0;
  for (Item& item : items) {
    item.shown = item.child->gameObject().activeSelf();
    if (!item.shown) continue;
    item.width = item.rect->size().x * item.child->localScale().x;
    total += item.width;
    ++count;
  }
  if (count > 1) total += spacing * float(count - 1);
  float x = paddingLeft;
  if (childAlignCenter && own_) x = (own_->size().x - total) / 2;
  const glm::vec2 anchor{0, 0.5f};
  for (const Item& item : items) {
    if (!item.shown) continue;
    RectTransform* r = item.rect;
    // Setting a rect lays out everything below it: only touch what moved. Only new anchors
    // change the rect's size; its width is measured again after them.
    float width = item.width;
    if (r->anchorMin != anchor || r->anchorMax != anchor) {
      r->SetAnchors(anchor, anchor);
      width = r->size().x * item.child->localScale().x;
    }
    if (r->pivot != anchor) r->SetPivot(anchor);
    if (r->anchoredPosition != glm::vec2(x, 0)) r->SetAnchoredPosition({x, 0});
    x += width + spacing;
  }
}

REGISTER_TYPE(HorizontalLayoutGroup, Component) {
  t.field("spacing", &HorizontalLayoutGroup::spacing);
  t.field("paddingLeft", &HorizontalLayoutGroup::paddingLeft);
  t.field("childAlignCenter", &HorizontalLayoutGroup::childAlignCenter);
}

}  // namespace engine
