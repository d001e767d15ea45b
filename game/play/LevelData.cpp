#include "game/play/LevelData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

REGISTER_TYPE(LevelData, engine::Behaviour) {
  t.field("bombs", &LevelData::bombs);
  t.field("goldBombs", &LevelData::goldBombs);
  t.field("cameraZoom", &LevelData::cameraZoom);
}

}  // namespace game
