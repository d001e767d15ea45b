#pragma once
// The button of the offer shown after a level: starts the offered mode at its first level,
// or opens the skins screen (once taken, the skins offer is not made again).
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class ButtonToNewMode : public engine::Behaviour {
 public:
  // The offered mode identifier, or "skins"; set by the level session before it shows the offer.
  std::string mode;

  void GoToGame();
};

}  // namespace game
