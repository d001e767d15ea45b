/*
 * Adds objects that must survive to the base session's target rule. Losing one ends the game
 * through GameOver, while clearing the targets schedules completion after a delay. The two paths
 * meet in isGameOver, which CompletedLevel tests when the delay is over.
 */
#include "game/play/GameManagerSaveIt.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/StoreKeys.h"
#include "game/play/ItShouldBeSaved.h"
#include "game/play/ModeLevel.h"

namespace game {

GameManagerSaveIt::GameManagerSaveIt() : firstTimePlayedSaveItKey(keys::FirstTimePlayedSaveIt.name) {}

void GameManagerSaveIt::LoadLevel() {
  if (editorMode) return;
  if (!LoadModeLevel(keys::Mode.ReadOr(""), kTutorialLevel, tutorial)) return;
  modelevel::RecordFirstPlay(IntKey{firstTimePlayedSaveItKey, 0}, "11_PlaySaveIt");
}

void GameManagerSaveIt::EventObjDestroyed(engine::GameObject* g) {
  auto it = std::find_if(ObjsTarget.begin(), ObjsTarget.end(), [g](const auto& r) { return r.get() == g; });
  if (it != ObjsTarget.end()) {
    ObjsTarget.erase(it);
    if (!ObjsTarget.empty()) return;
    ObjsTarget.clear();
    // One protected object still sliding is enough to select kWaitWhileSliding; those without a
    // body do not count.
    bool sliding = false;
    for (ItShouldBeSaved* saved : engine::FindObjectsOfType<ItShouldBeSaved>()) {
      const auto* body = saved->GetComponent<engine::Rigidbody2D>();
      if (body && glm::length(body->velocity()) > kSlidingSpeed) sliding = true;
    }
    Invoke("CompletedLevel", sliding ? kWaitWhileSliding : kWaitAtRest);
    return;
  }
  // Also reached during the completion delay, when the target list is empty, so a protected object
  // lost then still turns the win into a game over.
  if (g && g->GetComponent<ItShouldBeSaved>()) GameOver();
}

void GameManagerSaveIt::CompletedLevel() {
  // A restart offer sets isGameOver as well, so here, unlike in the base session, it rules out a
  // later completion.
  if (isGameOver) return;
  Complete(true);
}

REGISTER_TYPE(GameManagerSaveIt, GameManager) {
  t.field("tutorial", &GameManagerSaveIt::tutorial);
  t.field("firstTimePlayedSaveItKey", &GameManagerSaveIt::firstTimePlayedSaveItKey);
}

}  // namespace game
