#pragma once
// The settings of one level, placed on its template.
#include "engine/core/Behaviour.h"

namespace game {

class LevelData : public engine::Behaviour {
 public:
  int bombs = 0;
  int goldBombs = 0;
  float cameraZoom = 4;
};

}  // namespace game
