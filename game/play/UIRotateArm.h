#pragma once
// Turns a user-interface arm away from the finger while the level is being played; it
// stops the moment the level is completed or lost, and keeps its rotation with no finger.
#include "engine/core/Behaviour.h"

namespace game {

class GameManager;

class UIRotateArm : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> arm;
  engine::Ref<GameManager> manager;

  void Awake() override;
  void Update() override;

 private:
  bool reported_ = false;
};

}  // namespace game
