#pragma once
// The boot scene's one job: once its first frame is on screen, it hands over to the real
// first scene through the SceneLoader on its object. The frame in between shows the player
// the splash backdrop while the progress file opens and the splash is built.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class LoadAfterFirstFrame : public engine::Behaviour {
 public:
  std::string scene;

  void Update() override;

 private:
  int updates_ = 0;
  bool asked_ = false;
};

}  // namespace game
