#pragma once
// One point where two colliders touch, seen from the collider receiving the callback.
#include <glm/vec2.hpp>

namespace engine {

struct ContactPoint2D {
  glm::vec2 point{0, 0};   // world
  glm::vec2 normal{0, 0};  // unit, pointing from the other collider towards this one
  float separation = 0;    // negative when the shapes overlap
};

}  // namespace engine
