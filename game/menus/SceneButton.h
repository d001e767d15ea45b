#pragma once
// Opens a scene by name when its button is clicked.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class SceneButton : public engine::Behaviour {
 public:
  std::string scene;
  void Open();
  void OpenScene(std::string name);
};

}  // namespace game
