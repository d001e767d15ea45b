/*
 * Registers a session type that exposes no fields or operations of its own.
 */
#include "game/play/GameManagerSmash.h"

#include "engine/core/TypeRegistry.h"

namespace game {

REGISTER_TYPE(GameManagerSmash, GameManager) {}

}  // namespace game
