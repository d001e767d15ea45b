#pragma once
// Placed on every target: reports itself to the session once it has left the play area.
#include "engine/core/Behaviour.h"

namespace game {

class GameManager;

class PointsCounter : public engine::Behaviour {
 public:
  engine::Ref<GameManager> manager;

  void Awake() override;
  void Update() override;
};

}  // namespace game
