#pragma once
// One entry of the game-mode table: a playable mode, or the skins offer (mode "skins").
#include <string>

namespace game {

struct GameModeData {
  // Resource path of the sprite on the mode's button and on the new-mode offer.
  std::string banner;
  // Playable mode: total stars that unlock it (0 or less: always open, never offered).
  // Skins offer: the money above which the offer is made after a level.
  int stars = 0;
  std::string mode;
  // Levels 1 to lvls.
  int lvls = 0;
};

}  // namespace game
