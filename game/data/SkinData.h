#pragma once
// One blast skin: its picture and its price.
#include <string>

namespace game {

struct SkinData {
  // Resource path of the sprite on the skin's button and in the gacha result.
  std::string preview;
  int cost = 0;
};

}  // namespace game
