#pragma once
// The session of the mode "oneshot": after each blast the restart is offered once every
// target has come to rest, whatever bombs remain. Its tutorial overlay shows on level 1.
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/play/GameManager.h"

namespace game {

class GameManagerOneShot : public GameManager {
 public:
  static constexpr int kTutorialLevel = 1;
  // At rest: linear speed at most this (world units per second)...
  static constexpr float kRestSpeed = 0.01f;
  // ...and no counter-clockwise turn faster than this (degrees per second); a clockwise
  // turn of any speed counts as rest.
  static constexpr float kRestSpin = 1.0f;

  engine::Template tutorial;
  std::string firstTimePlayedOneShotKey;

  GameManagerOneShot();
  void LoadLevel() override;
  void BombEvent() override;

  // Whether the targets still move: true for an empty list (the last target has gone).
  static bool AreMoving(const std::vector<engine::Ref<engine::GameObject>>& targets);

 private:
  // One per blast: waits until every target rests (checked twice, 1 s apart, first 4 s after
  // the blast, then every 2 s), then offers the restart.
  engine::Routine CheckGameOver();
};

}  // namespace game
