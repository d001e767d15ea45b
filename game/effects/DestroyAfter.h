#pragma once
// Removes its object a fixed time after it was created: the lifetime of effect templates
// that do not end by themselves (bursts of UI pictures).
#include "engine/core/Behaviour.h"

namespace game {

class DestroyAfter : public engine::Behaviour {
 public:
  float seconds = 1;

  void Start() override;
};

}  // namespace game
