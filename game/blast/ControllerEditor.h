#pragma once
// A fixed-skin controller: at creation it makes its authored skin the equipped one, for
// every later blast in every scene. It handles no touches.
#include <string>

#include "game/blast/Controller.h"

namespace game {

class ControllerEditor : public Controller {
 public:
  std::string skin;

  ControllerEditor();
  void Awake() override;
  void Update() override {}
};

}  // namespace game
