#pragma once
// Lines up the active children of a UI element from left to right, each centred on the
// row's height: the bomb row and other rows of icons whose count is known only in play.
#include "engine/core/Component.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
 public:
  float spacing = 10;
  float paddingLeft = 0;
  bool childAlignCenter = false;  // centre the whole row instead of starting at the left

  void LateUpdate() override { Layout(); }
  void OnEnable() override { Layout(); }
  void Layout();
};

}  // namespace engine
