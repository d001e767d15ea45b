#pragma once
// What both tutorial sessions share: the tutorial level "Levels/normal/Level 1" with no
// background, bombs, ads or instructions; blasts that use no bomb; and a completion that
// always gives three stars and marks the intro tutorial done.
#include "game/play/GameManager.h"

namespace game {

class TutorialSession : public GameManager {
 public:
  // Authored: the interface hint and the level's tutorial sprite (the first tutorial's).
  engine::Ref<engine::GameObject> UItutorial;
  engine::Ref<engine::GameObject> spritesTutorial;
  int stepTutorial = 1;

  static constexpr int kTutorialLevel = 1;

  // The tutorial creation step; the skip button is hidden, since the tutorial never offers one.
  void Start() override;
  void LoadLevel() override;
  void BombEvent() override {}
  void CompletedLevel() override;

 protected:
  // The creation step ran to its end (the level loaded and the camera set).
  bool created = false;
};

}  // namespace game
