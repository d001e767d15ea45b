#pragma once
// The sound trigger of an object: plays its named clip when the object is created (OnStart)
// or when asked (PlaySound), and a collision sound on each contact of its body
// (OnCollision). Silent while the player's sound effects are off.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class ModelData;

class FXController : public engine::Behaviour {
 public:
  engine::Ref<ModelData> model;
  bool OnStart = false;
  std::string clipName;
  bool OnCollision = false;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void PlaySound();

 private:
  void PlayNamedClip();
};

}  // namespace game
