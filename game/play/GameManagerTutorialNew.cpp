/*
 * Moves the animated guide through the tutorial steps and sends the events around them.
 * StepTutorial records the step at once, while parts of the guide's change arrive later through
 * Step2 and Step4, which check the state again when they run. Start must succeed before the first
 * event is sent.
 */
#include "game/play/GameManagerTutorialNew.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/Analytics.h"

namespace game {

void GameManagerTutorialNew::Start() {
  TutorialSession::Start();
  // created stays false when the level failed to load or has no LevelData, and then the event is
  // not sent.
  if (created) Analytics::Send("03_FinishCinematic");
}

void GameManagerTutorialNew::SetGuide(int step) {
  if (tutorial) tutorial->SetInteger("StepTutorial", step);
  else engine::LogError("tutorial session '", name(), "': no guide animator set");
}

void GameManagerTutorialNew::StepTutorial(int step) {
  switch (step) {
    case 1:
      stepTutorial = 1;
      SetGuide(1);
      break;
    case 2:
      stepTutorial = 2;
      // The guide keeps its pose until the delay ends.
      Invoke("Step2", kHoldPoseSeconds);
      // Later touches repeat the step but not the event.
      if (!firstTimeTouched) {
        firstTimeTouched = true;
        Analytics::Send("04_HoldTapScreen");
      }
      break;
    case 3:
      stepTutorial = 3;
      SetGuide(3);
      Invoke("Step4", kGuideLeavesSeconds);
      if (!firstTimeReleased) {
        firstTimeReleased = true;
        Analytics::Send("05_ReleasedTapScreen");
      }
      break;
    case 4:
      stepTutorial = 4;
      SetGuide(4);
      break;
    default: break;
  }
}

// Reads the step as it is after the delay: a weak release meanwhile has put it back to 1, so the
// guide goes on asking for a touch.
void GameManagerTutorialNew::Step2() { SetGuide(stepTutorial == 2 ? 2 : 1); }

void GameManagerTutorialNew::Step4() {
  // A win within the two seconds has already hidden the guide.
  if (!isCompleted) StepTutorial(4);
}

void GameManagerTutorialNew::CompletedLevel() {
  if (tutorial) tutorial->gameObject().SetActive(false);
  TutorialSession::CompletedLevel();
  Analytics::Send("06_CompleteLevel");
}

void GameManagerTutorialNew::LoadNextLevel() {
  GameManager::LoadNextLevel();
  Analytics::Send("07_TapNext");
}

}  // namespace game

using game::GameManagerTutorialNew;
REGISTER_TYPE(GameManagerTutorialNew, game::TutorialSession) {
  t.field("tutorial", &GameManagerTutorialNew::tutorial);
  t.op("StepTutorial", &GameManagerTutorialNew::StepTutorial);
  t.op("Step2", &GameManagerTutorialNew::Step2);
  t.op("Step4", &GameManagerTutorialNew::Step4);
}
