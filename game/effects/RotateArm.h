#pragma once
// Turns an arm away from a moving finger and draws the aiming line from the arm's remote
// to the finger; the line collapses whenever the finger is not moving.
#include "engine/core/Behaviour.h"

namespace game {

class CreateLine;

class RotateArm : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> arm;
  engine::Ref<engine::GameObject> remote;
  engine::Ref<CreateLine> line;

  void Awake() override;
  void Update() override;

 private:
  bool reported_ = false;
};

}  // namespace game
