#pragma once
// The settings of one level, placed on its template.
#include "engine/core/Behaviour.h"

namespace game {

class LevelData : public engine::Behaviour {
 public:
  // A bomb row longer than this would not fit the screen; content beyond it is clamped.
  static constexpr int kMaxBombs = 30;

  int bombs = 0;
  int goldBombs = 0;
  float cameraZoom = 4;
};

}  // namespace game
