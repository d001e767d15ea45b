#pragma once
// The intro's session: an animated guide follows the tutorial step through the animator's
// integer "StepTutorial" (1 touch and hold, 2 keep holding, 3 released, 4 gone), and each
// step of a new player's first minute is recorded as an analytics event.
#include "game/play/TutorialSession.h"

namespace engine {
class Animator;
}

namespace game {

class GameManagerTutorialNew : public TutorialSession {
 public:
  engine::Ref<engine::Animator> tutorial;
  bool firstTimeTouched = false;
  bool firstTimeReleased = false;

  // The guide shows the holding pose only after the finger stayed down this long.
  static constexpr float kHoldPoseSeconds = 0.7f;
  // The guide leaves this long after a good release, unless the level was won first.
  static constexpr float kGuideLeavesSeconds = 2;

  void Start() override;
  void LoadNextLevel() override;
  void CompletedLevel() override;

  // Called by the controller: 2 when a touch begins, 3 at a good release, 1 after a weak one.
  void StepTutorial(int step);
  void Step2();
  void Step4();

 private:
  void SetGuide(int step);
};

}  // namespace game
