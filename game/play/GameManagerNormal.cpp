/*
 * Loads the stored mode's level through the base session's shared loader, unless editorMode leaves
 * the scene as it stands.
 */
#include "game/play/GameManagerNormal.h"

#include "engine/core/TypeRegistry.h"
#include "game/data/StoreKeys.h"
#include "game/play/ModeLevel.h"

namespace game {

void GameManagerNormal::LoadLevel() {
  if (editorMode) return;
  LoadModeLevel(keys::Mode.Read(), kTutorialLevel, tutorial);
}

REGISTER_TYPE(GameManagerNormal, GameManager) { t.field("tutorial", &GameManagerNormal::tutorial); }

}  // namespace game
