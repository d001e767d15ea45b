/*
 * Registers the level settings with their accepted ranges: 0 to 30 for both bomb counts, 0.5 to 50
 * for the zoom.
 */
#include "game/play/LevelData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

REGISTER_TYPE(LevelData, engine::Behaviour) {
  t.field("bombs", &LevelData::bombs, 0, LevelData::kMaxBombs);
  t.field("goldBombs", &LevelData::goldBombs, 0, LevelData::kMaxBombs);
  t.field("cameraZoom", &LevelData::cameraZoom, 0.5f, 50.0f);
}

}  // namespace game
