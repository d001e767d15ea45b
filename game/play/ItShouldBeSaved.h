#pragma once
// A protected object of a rescue level: while it is outside the play area it tells the
// session every frame (the level is lost) and its goat stays silent. It is not destroyed.
#include "engine/core/Behaviour.h"

namespace game {

class GameManager;

class ItShouldBeSaved : public engine::Behaviour {
 public:
  engine::Ref<GameManager> manager;

  void Awake() override;
  void Update() override;
};

}  // namespace game
