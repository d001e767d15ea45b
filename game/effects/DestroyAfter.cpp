/*
 * Schedules the removal once, at Start; changing `seconds` afterwards does not move it.
 */
#include "game/effects/DestroyAfter.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void DestroyAfter::Start() { engine::Destroy(&gameObject(), seconds); }

}  // namespace game

using game::DestroyAfter;
REGISTER_TYPE(DestroyAfter, engine::Behaviour) { t.field("seconds", &DestroyAfter::seconds); }
