#pragma once
// Sprays impact particles at the contact points of hard contacts of its body.
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class CollisionParticles : public engine::Behaviour {
 public:
  // Contacts no faster than this spray nothing.
  static constexpr float kMinSpeed = 2.0f;
  // At most this many points of one contact are looked at.
  static constexpr int kMaxPoints = 10;

  engine::Template collisionParticles;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
