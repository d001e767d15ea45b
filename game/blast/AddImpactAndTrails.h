#pragma once
// Set-up step of a play scene, once, when it starts (after the session has loaded its
// level): every blast-pushable body gets impact particles and a trail drawn from its own
// sprite, and every glass object gets the shard template. Bodies made later get nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class AddImpactAndTrails : public engine::Behaviour {
 public:
  engine::Template impact;
  engine::Template trails;
  engine::Template glassParticles;

  void Start() override;

 private:
  void GiveTrail(engine::GameObject& body);
  void GiveGlassShards();
};

}  // namespace game
