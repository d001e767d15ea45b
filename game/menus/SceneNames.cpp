/*
 * Picks a mode's level scene by exact text comparison; callers must handle null before using the
 * result.
 */
#include "game/menus/SceneNames.h"

#include "game/data/ModeIds.h"

namespace game::scenes {

const char* OfMode(const std::string& mode) {
  if (mode == modes::Normal) return Game;
  if (mode == modes::Rescue) return GameRescue;
  if (mode == modes::Oneshot) return GameOneshot;
  return nullptr;
}

}  // namespace game::scenes
