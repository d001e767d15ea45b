#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Layout() {
  auto* own = GetComponent<RectTransform>();
  float total = 0;
  int count = 0;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (auto* r = child->gameObject().GetComponent<RectTransform>()) {
      total += r->size().x * child->localScale().x;
      ++count;
    }
  }
  if (count > 1) total += spacing * float(count - 1);
  float x = paddingLeft;
  if (childAlignCenter && own) x = (own->size().x - total) / 2;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    auto* r = child->gameObject().GetComponent<RectTransform>();
    if (!r) continue;
    // Setting a rect lays out everything below it: only touch what moved.
    const glm::vec2 anchor{0, 0.5f};
    if (r->anchorMin != anchor || r->anchorMax != anchor) r->SetAnchors(anchor, anchor);
    if (r->pivot != anchor) r->SetPivot(anchor);
    if (r->anchoredPosition != glm::vec2(x, 0)) r->SetAnchoredPosition({x, 0});
    x += r->size().x * child->localScale().x + spacing;
  }
}

REGISTER_TYPE(HorizontalLayoutGroup, Component) {
  t.field("spacing", &HorizontalLayoutGroup::spacing);
  t.field("paddingLeft", &HorizontalLayoutGroup::paddingLeft);
  t.field("childAlignCenter", &HorizontalLayoutGroup::childAlignCenter);
}

}  // namespace engine
