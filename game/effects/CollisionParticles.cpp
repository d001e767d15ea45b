/*
 * Turns a hard collision into particle instances, one per contact point up to a cap. Speed is
 * judged once for the whole collision, before the points are visited.
 */
#include "game/effects/CollisionParticles.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"

namespace game {

void CollisionParticles::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const float speed = glm::length(collision.relativeVelocity);
  // Written as a negation so that a NaN speed is rejected as well.
  if (!(speed > kMinSpeed)) return;
  if (!collisionParticles) return;
  // The physics reports one relative velocity per contact; every point of it shares it.
  const int points = std::min<int>(int(collision.contacts.size()), kMaxPoints);
  // Fourteen points give ten instances; an empty contact list gives none.
  for (int i = 0; i < points; ++i) {
    const glm::vec2 at = collision.contacts[size_t(i)].point;
    engine::Instantiate(collisionParticles, glm::vec3(at.x, at.y, 0), 0.0f, &transform());
  }
}

}  // namespace game

using game::CollisionParticles;
REGISTER_TYPE(CollisionParticles, engine::Behaviour) {
  t.field("collisionParticles", &CollisionParticles::collisionParticles);
}
