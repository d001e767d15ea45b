#include "game/blast/ExplosionForce2D.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/blast/Dynamite.h"
#include "game/blast/Glass.h"

namespace game {

void ExplosionForce2D::AddExplosionForce(engine::Rigidbody2D* body, float expForce, const glm::vec3& P,
                                         float expRadius) {
  if (!enabled()) return;
  auto* collider = GetComponent<engine::Collider2D>();
  if (!collider || !body) return;  // a receiver needs both; content checks catch the omission
  const engine::Bounds box = collider->bounds();
  const glm::vec3 C = box.ClosestPoint(P);
  const float d = std::hypot(C.x - P.x, C.y - P.y);

  glm::vec3 u = body->transform().position() - P;
  const float length = glm::length(u);
  u = length > 0.00001f ? u / length : glm::vec3(0);

  float k = expRadius > 0 ? 1 - d / expRadius : 0;
  if (k <= 0) k = 0;
  body->AddForce(glm::vec2(u.x, u.y) * expForce * k, engine::ForceMode2D::Force);

  // Set off before the next receiver is handled: a chain runs depth first.
  if (k * expForce > 1)
    if (auto* dynamite = GetComponent<Dynamite>()) dynamite->Explode();
  // Glass shatters whatever the falloff, away from the blast, faster for stronger blasts.
  if (auto* glass = GetComponent<Glass>()) glass->Activate(glm::vec3(C.x - P.x, C.y - P.y, 0) * (expForce / 10));
}

REGISTER_TYPE(ExplosionForce2D, engine::Behaviour) {}

}  // namespace game
