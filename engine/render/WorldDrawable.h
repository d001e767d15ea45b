#pragma once
// Base of the components drawn in the world (sprites, lines, particles): the sorting layer
// and the order inside it. Higher orders draw later, on top; equal ones keep creation order.
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class WorldDrawable : public Component, public Drawable {
 public:
  SortingLayer sortingLayer;
  int orderInLayer = 0;  // authored as "sortingOrder"

  int sortingLayerIndex() const override { return sortingLayer.index(); }
  int sortingOrder() const override { return orderInLayer; }
  void SetSortingOrder(int order) { orderInLayer = order; }
};

}  // namespace engine
