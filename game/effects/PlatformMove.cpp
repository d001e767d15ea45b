/*
 * Steers a rigid body by setting its velocity towards the checkpoint at the current index. Awake
 * finds the body; on each physics step FixedUpdate checks the index and the body, then either
 * advances the index on arrival or sets a new velocity.
 */
#include "game/effects/PlatformMove.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void PlatformMove::Awake() {
  rigid = GetComponent<engine::Rigidbody2D>();
  if (!rigid) engine::LogError("PlatformMove on '", gameObject().name(), "' has no Rigidbody2D on its object");
}

void PlatformMove::FixedUpdate() {
  // The range tests come before the subscript, so an index outside the list is never read.
  const bool usable =
      currentCheckpoint >= 0 && currentCheckpoint < int(checkpoints.size()) && checkpoints[size_t(currentCheckpoint)];
  if (!usable || !rigid) {
    if (!reported_)
      engine::LogError("PlatformMove on '", gameObject().name(), "': ",
                       checkpoints.empty() ? "no checkpoints"
                       : !rigid            ? "no rigid body"
                                           : "checkpoint " + std::to_string(currentCheckpoint) + " is not set");
    reported_ = true;  // once, not every step
    return;
  }
  const glm::vec3 p = transform().position();
  const glm::vec3 q = checkpoints[size_t(currentCheckpoint)]->transform().position();
  const float distance = glm::length(q - p);
  // Returning here also keeps a zero distance out of the division below.
  if (distance < kReachDistance) {
    // The velocity is kept for this step; the next step heads for the new point.
    IncrementeCheckpointIndex();
    return;
  }
  // Dividing by the distance gives a unit direction: an offset of (3, 4, 0) at speed 2 gives the
  // velocity (1.2, 1.6).
  const glm::vec3 v = (q - p) / distance * speed;
  rigid->SetVelocity({v.x, v.y});
}

void PlatformMove::IncrementeCheckpointIndex() {
  ++currentCheckpoint;
  // With three checkpoints, index 2 steps to 3 and wraps to 0.
  if (currentCheckpoint >= int(checkpoints.size())) currentCheckpoint = 0;
}

REGISTER_TYPE(PlatformMove, engine::Behaviour) {
  t.field("speed", &PlatformMove::speed);
  t.field("checkpoints", &PlatformMove::checkpoints);
  t.field("currentCheckpoint", &PlatformMove::currentCheckpoint);
}

}  // namespace game
