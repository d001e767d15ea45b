/*
 * Creates the tutorial level and completes it with a fixed result. Start runs the steps in order
 * and sets created last, so a derived session can tell a full creation from one that stopped
 * early. CompletedLevel fills in the win panel before showing it, then stores the result.
 */
#include "game/play/TutorialSession.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/ModeIds.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/play/LevelData.h"
#include "game/play/ModeLevel.h"
#include "game/play/WinHandler.h"

namespace game {

void TutorialSession::Start() {
  model = engine::FindObjectOfType<ModelData>();
  LoadLevel();
  if (creationFailed) return;
  // Must follow LoadLevel, since the settings come with the level it builds.
  level = engine::FindObjectOfType<LevelData>();
  if (!level) {
    engine::LogError("tutorial session '", name(), "': the tutorial level has no LevelData; no zoom");
    return;
  }
  SetObjectsTarget();
  CameraZoom();
  stepTutorial = 1;
  HideSkip();
  created = true;
}

void TutorialSession::LoadLevel() {
  // In editor mode nothing is built, and Start works with the LevelData already in the scene.
  if (editorMode) return;
  currentLevel = modelevel::Load(modes::Normal, kTutorialLevel, "tutorial session '" + name() + "'");
  if (!currentLevel) creationFailed = true;
}

void TutorialSession::CompletedLevel() {
  isCompleted = true;
  HideSkip();
  HideRetry();
  // The reward, the result and the intro's mark land as one.
  SaveTogether completion;
  WinHandler* win = winHandler();
  // WinHandler::OnEnable reads activeStars for the title and the lit stars, so it is set before
  // the menu is shown.
  if (win) win->activeStars = 3;
  const int paid = CalculateMoney(3);
  if (win) win->SetMoney(paid);
  if (nextMenu) nextMenu->SetActive(true);
  SetStars(keys::ResultMax);
  LogCompletedLevel();
  keys::TutorialNormal.Write(1);
}

}  // namespace game

using game::TutorialSession;
REGISTER_TYPE(TutorialSession, game::GameManager) {
  t.field("UItutorial", &TutorialSession::UItutorial);
  t.field("spritesTutorial", &TutorialSession::spritesTutorial);
}
