/*
 * Polls the back key each frame and, on a press, starts the session's transition to the main menu
 * once.
 */
#include "game/play/BackToMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"

namespace game {

void BackToMenu::Update() {
  if (leaving_ || !engine::input().TakeBack()) return;
  GameManager* session = GetComponent<GameManager>();
  if (!session) session = engine::FindObjectOfType<GameManager>();
  if (!session) {
    engine::LogError("back key on '", gameObject().name(), "': no level session in the scene");
    // leaving_ is still false here, so a later press searches for the session again.
    return;
  }
  // Once: the transition is already under way.
  leaving_ = true;
  session->ShowTransitionTo("mainMenu");
}

}  // namespace game

using game::BackToMenu;
REGISTER_TYPE(BackToMenu, engine::Behaviour) {}
