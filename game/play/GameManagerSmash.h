#pragma once
// A session that does nothing: no level, no bombs, nothing shown.
#include "game/play/GameManager.h"

namespace game {

class GameManagerSmash : public GameManager {
 public:
  void Start() override {}
};

}  // namespace game
