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
  // The numbers a layout reads, as bits: a child's rect's anchors, pivot, place and size and
  // its scale, or the row's spacing and padding and (centred) its width.
  struct Numbers {
    std::uint64_t pairs[6] = {};
    bool operator==(const Numbers& o) const;
  };
  struct Item {
    Transform* child;
    RectTransform* rect;
    float width;  // in this layout: the rect's width times the child's scale
    bool shown;
    // What the last layout left, bit for bit: while nothing differs, laying the row
    // out again would write nothing.
    bool keptShown;
    Numbers kept;
  };
  std::vector<Item>& Items();
  void OwnNumbers(Numbers& out) const;
  static void ChildNumbers(const Item& item, Numbers& out);
  bool AsLaidOut();
  void Keep();

  std::vector<Item> items_;
  std::uint64_t itemsShape_ = ~std::uint64_t(0);
  RectTransform* own_ = nullptr;
  bool laidOut_ = false;
  bool keptCentred_ = false;
  Numbers keptOwn_;
};

}  // namespace engine
