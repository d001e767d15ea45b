#pragma once
// Lines up the active children of a UI element from left to right, each centred on the
// row's height: the bomb row and other rows of icons whose count is known only in play.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class Transform;

class HorizontalLayoutGroup : public Component {
 public:
  float spacing = 10;
  float paddingLeft = 0;
  bool childAlignCenter = false;  // centre the whole row instead of starting at the left

  void LateUpdate() override { Layout(); }
  void OnEnable() override { Layout(); }
  void Layout();

 private:
  // The children and their rects, found again when the trees change shape (a child added,
  // removed, reordered or given or stripped of a rect).
  struct Item {
    Transform* child;
    RectTransform* rect;
    float width;  // in this layout: the rect's width times the child's scale
    bool shown;
  };
  std::vector<Item>& Items();
  std::vector<Item> items_;
  std::uint64_t itemsShape_ = ~std::uint64_t(0);
  RectTransform* own_ = nullptr;
};

}  // namespace engine
