#pragma once
// Leaves a splash where its body is hit hard, turned by the direction of the hit.
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class OnCollisionCreateBlood : public engine::Behaviour {
 public:
  // Contacts no faster than this leave nothing.
  static constexpr float kMinSpeed = 1.0f;

  engine::Template blood;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
