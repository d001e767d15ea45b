#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Bits.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<HorizontalLayoutGroup::Item>& HorizontalLayoutGroup::Items() {
  if (itemsShape_ != Transform::shapeVersion()) {
    items_.clear();
    for (Transform* child : transform().children())
      if (auto* r = child->gameObject().GetComponent<RectTransform>())
        items_.push_back({child, r, 0, false, false, {}});
    own_ = GetComponent<RectTransform>();
    itemsShape_ = Transform::shapeVersion();
    laidOut_ = false;
  }
  return items_;
}

void HorizontalLayoutGroup::OwnNumbers(Numbers& out) const {
  out.pairs[0] = BitsOf<std::uint64_t>(glm::vec2(spacing, paddingLeft));
  out.pairs[1] = BitsOf<std::uint32_t>(childAlignCenter && own_ ? own_->size().x : 0.0f);
}

void HorizontalLayoutGroup::ChildNumbers(const Item& item, Numbers& out) {
  const RectTransform& r = *item.rect;
  out.pairs[0] = BitsOf<std::uint64_t>(r.anchorMin);
  out.pairs[1] = BitsOf<std::uint64_t>(r.anchorMax);
  out.pairs[2] = BitsOf<std::uint64_t>(r.pivot);
  out.pairs[3] = BitsOf<std::uint64_t>(r.anchoredPosition);
  out.pairs[4] = BitsOf<std::uint64_t>(r.sizeDelta);
  out.pairs[5] = BitsOf<std::uint32_t>(item.child->localScale().x);
}

// Bit for bit, written out: this runs every frame.
bool HorizontalLayoutGroup::Numbers::operator==(const Numbers& o) const {
  return ((pairs[0] ^ o.pairs[0]) | (pairs[1] ^ o.pairs[1]) | (pairs[2] ^ o.pairs[2]) | (pairs[3] ^ o.pairs[3]) |
          (pairs[4] ^ o.pairs[4]) | (pairs[5] ^ o.pairs[5])) == 0;
}

// Everything the layout reads, as the last layout left it. The rect's numbers are public
// fields that anything may write, so they are compared, not trusted.
bool HorizontalLayoutGroup::AsLaidOut() {
  if (!laidOut_ || childAlignCenter != keptCentred_) return false;
  Numbers own;
  OwnNumbers(own);
  if (!(own == keptOwn_)) return false;
  for (const Item& item : items_) {
    const bool shown = item.child->gameObject().activeSelf();
    if (shown != item.keptShown) return false;
    if (!shown) continue;
    Numbers now;
    ChildNumbers(item, now);
    if (!(now == item.kept)) return false;
  }
  return true;
}

void HorizontalLayoutGroup::Keep() {
  keptCentred_ = childAlignCenter;
  OwnNumbers(keptOwn_);
  for (Item& item : items_) {
    item.keptShown = item.child->gameObject().activeSelf();
    ChildNumbers(item, item.kept);
  }
  laidOut_ = true;
}

void HorizontalLayoutGroup::Layout() {
  std::vector<Item>& items = Items();
  // A still row (the bomb row between throws) is laid out once.
  if (AsLaidOut()) return;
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
  Keep();
}

REGISTER_TYPE(HorizontalLayoutGroup, Component) {
  t.field("spacing", &HorizontalLayoutGroup::spacing);
  t.field("paddingLeft", &HorizontalLayoutGroup::paddingLeft);
  t.field("childAlignCenter", &HorizontalLayoutGroup::childAlignCenter);
}

}  // namespace engine
