#pragma once
// The session of the mode "rescue": every target out while every protected object
// (ItShouldBeSaved) stays in. A protected object lost before the completion loses the level
// for good. Its tutorial overlay shows on level 1.
#include <string>

#include "engine/core/Template.h"
#include "game/play/GameManager.h"

namespace game {

class GameManagerSaveIt : public GameManager {
 public:
  static constexpr int kTutorialLevel = 1;
  // After the last target, a protected object faster than this (world units per second)
  // may still slide out: the completion waits longer.
  static constexpr float kSlidingSpeed = 0.02f;
  static constexpr float kWaitWhileSliding = 2.0f;
  static constexpr float kWaitAtRest = 0.4f;

  engine::Template tutorial;
  std::string firstTimePlayedSaveItKey;

  GameManagerSaveIt();
  void LoadLevel() override;
  // Refused once a protected object has left (the level is lost); otherwise the base
  // completion, with the mode offers decided before this result counts.
  void CompletedLevel() override;
  void EventObjDestroyed(engine::GameObject* g) override;
};

}  // namespace game
