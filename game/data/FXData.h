#pragma once
// The clips of one sound effect, as resource paths of built WAVs without the extension
// ("Sounds/Explosion/explosion_2"). Users pick a clip by a fixed index.
#include <string>
#include <vector>

namespace game {

struct FXData {
  std::vector<std::string> clip;
};

}  // namespace game
