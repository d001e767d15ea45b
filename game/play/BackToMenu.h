#pragma once
// The back key in a level: the session leaves for the main menu through its transition, as
// the menu button does. Sits on the session's object.
#include "engine/core/Behaviour.h"

namespace game {

class BackToMenu : public engine::Behaviour {
 public:
  void Update() override;

 private:
  bool leaving_ = false;
};

}  // namespace game
