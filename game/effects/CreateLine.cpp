/*
 * Styles the line renderer once at creation, then overwrites its end points on request. Without a
 * renderer, calls to SetPosition are ignored.
 */
#include "game/effects/CreateLine.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace game {

void CreateLine::Awake() {
  line_ = GetComponent<engine::LineRenderer>();
  if (!line_) {
    engine::LogError("CreateLine on '", gameObject().name(), "' has no LineRenderer on its object");
    return;
  }
  line_->dashes = 9;
  line_->widthMultiplier = 0.1f;
}

void CreateLine::SetPosition(glm::vec2 p1, glm::vec2 p2) {
  if (!line_) return;
  // Exactly two points remain, whatever the renderer held before, so both writes below are in
  // range.
  line_->positions.resize(2);
  line_->positions[0] = {p1.x, p1.y, 0};
  line_->positions[1] = {p2.x, p2.y, 0};
}

REGISTER_TYPE(CreateLine, engine::Behaviour) {}

}  // namespace game
