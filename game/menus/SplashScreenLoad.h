#pragma once
// The first scene's router: two seconds after the start it sends a player who has finished
// the intro tutorial to the main menu and a new player to the intro, through the
// SceneLoader of its own object.
#include "engine/core/Behaviour.h"

namespace game {

class SplashScreenLoad : public engine::Behaviour {
 public:
  static constexpr float kWaitSeconds = 2;

  void Awake() override;

 private:
  engine::Routine Route();
};

}  // namespace game
