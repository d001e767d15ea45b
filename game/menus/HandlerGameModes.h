#pragma once
// One button of the game-modes screen: the mode's banner and name, the total stars against
// the stars the mode needs, locked or open. Refreshed by the menu's UpdateStars.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class ModelData;

class HandlerGameModes : public engine::Behaviour {
 public:
  int starsNeeded = 0;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> unlocked;  // the lock overlay
  std::string mode;
  engine::Ref<ModelData> model;

  void CheckStars();
  // Shows the attention marker (the third child) and plays the "Launch" animation.
  void CallPlayerToPlay();
};

}  // namespace game
