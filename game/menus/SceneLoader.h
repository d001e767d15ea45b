#pragma once
// The one way the game changes scene: on request, or by itself a fixed number of seconds
// after its creation when an automatic scene is authored.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class SceneLoader : public engine::Behaviour {
 public:
  // Loaded by itself when not empty, AutomaticLoadSceneTime seconds of game time after the
  // loader's creation; leaving the scene earlier cancels it.
  std::string AutomaticLoadSceneName;
  int AutomaticLoadSceneTime = 0;

  void Awake() override;
  // Replaces the current scene (at the end of the frame); everything but the objects kept
  // across loads goes. A scene that is not part of the game is logged and the current one stays.
  void LoadScene(std::string Scene);
  // The same, telling whether the scene is part of the game (the load then goes ahead).
  bool TryLoadScene(const std::string& Scene);

 private:
  engine::Routine AutomaticLoad();
};

}  // namespace game
