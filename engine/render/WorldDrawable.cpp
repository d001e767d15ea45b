/*
 * Registers both sorting fields by name, so renaming a member leaves its registered name alone.
 */
#include "engine/render/WorldDrawable.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

REGISTER_TYPE(WorldDrawable, Component) {
  t.field("sortingLayer", &WorldDrawable::sortingLayer);
  t.field("sortingOrder", &WorldDrawable::orderInLayer);
}

}  // namespace engine
