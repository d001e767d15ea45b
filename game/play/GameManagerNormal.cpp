#include "game/play/GameManagerNormal.h"

#include "engine/core/TypeRegistry.h"
#include "game/data/StoreKeys.h"
#include "game/play/ModeLevel.h"

namespace game {

void GameManagerNormal::LoadLevel() {
  if (editorMode) return;
  const int n = keys::Level.Read();
  const std::string m = keys::Mode.Read();
  currentLevel = modelevel::Load(m, n, "level session '" + name() + "'");
  if (!currentLevel) {
    creationFailed = true;
    return;
  }
  if (n == kTutorialLevel) modelevel::ShowTutorialOnce(tutorial, m, "level session '" + name() + "'");
  IsNewWorld(n, m);
}

REGISTER_TYPE(GameManagerNormal, GameManager) { t.field("tutorial", &GameManagerNormal::tutorial); }

}  // namespace game
