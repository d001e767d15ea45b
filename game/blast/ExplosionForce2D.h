#pragma once
// Marks a body as pushed by blasts, and holds the force law every blast uses.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class ExplosionForce2D : public engine::Behaviour {
 public:
  // Pushes `body` away from the blast point with linear falloff over `expRadius`, measured
  // to the nearest edge of the receiver's first collider's bounding box. Sets its dynamite
  // off when the push exceeds 1, and shatters its glass.
  void AddExplosionForce(engine::Rigidbody2D* body, float expForce, const glm::vec3& expPosition, float expRadius);
};

}  // namespace game
