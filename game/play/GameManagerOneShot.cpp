/*
 * Replaces the base session's bomb-count rule with a watch on motion. Each blast starts its own
 * CheckGameOver coroutine, which polls AreMoving on the shared target list and offers the restart
 * when the targets rest.
 */
#include "game/play/GameManagerOneShot.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/ModeLevel.h"

namespace game {

GameManagerOneShot::GameManagerOneShot() : firstTimePlayedOneShotKey(keys::FirstTimePlayedOneShot.name) {}

void GameManagerOneShot::LoadLevel() {
  if (editorMode) return;
  // A level that failed to load must not be recorded as a first play.
  if (!LoadModeLevel(keys::Mode.ReadOr(""), kTutorialLevel, tutorial)) return;
  modelevel::RecordFirstPlay(IntKey{firstTimePlayedOneShotKey, 0}, "12_PlayOneShot");
}

void GameManagerOneShot::BombEvent() {
  // No restart timer and no hidden skip button when the bombs run out: the check does both.
  if (!bombs) return;
  bombs->BombEvent();
  DismissInstructions();
  StartCoroutine(CheckGameOver());
}

bool GameManagerOneShot::AreMoving(const std::vector<engine::Ref<engine::GameObject>>& targets) {
  // Counting an empty list as moving keeps CheckGameOver waiting, so no restart is offered between
  // the loss of the last target and completion.
  if (targets.empty()) return true;
  for (const auto& target : targets) {
    const auto* body = target ? target->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) continue;
    if (glm::length(body->velocity()) > kRestSpeed || body->angularVelocity() > kRestSpin) return true;
  }
  return false;
}

engine::Routine GameManagerOneShot::CheckGameOver() {
  bool offered = false;
  co_await engine::WaitForSeconds(2);
  while (!offered) {
    co_await engine::WaitForSeconds(2);
    if (AreMoving(ObjsTarget)) continue;
    // A target can be briefly still at the top of its flight, so rest is confirmed 1 s later. The
    // earliest offer comes 5 s after the blast; if the check at 5 s fails, the next is at 7 s.
    co_await engine::WaitForSeconds(1);
    if (AreMoving(ObjsTarget)) continue;
    SetRestartButton();  // nothing once the level is completed
    HideSkip();
    offered = true;
  }
}

REGISTER_TYPE(GameManagerOneShot, GameManager) {
  t.field("tutorial", &GameManagerOneShot::tutorial);
  t.field("firstTimePlayedOneShotKey", &GameManagerOneShot::firstTimePlayedOneShotKey);
}

}  // namespace game
