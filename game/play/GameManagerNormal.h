#pragma once
// The session of the mode "normal": every target out with the bombs given; the restart is
// offered 3 s after the last bomb. Its tutorial overlay shows on level 2.
#include "engine/core/Template.h"
#include "game/play/GameManager.h"

namespace game {

class GameManagerNormal : public GameManager {
 public:
  static constexpr int kTutorialLevel = 2;

  engine::Template tutorial;

  void LoadLevel() override;
};

}  // namespace game
