/*
 * Registers the abstract ads manager type, without fields or operations.
 */
#include "game/services/RewardedAds.h"

#include "engine/core/TypeRegistry.h"

namespace game {

REGISTER_TYPE(RewardedAds, engine::Behaviour) {}

}  // namespace game
