#pragma once
// An axis-aligned box in the world, as colliders report their extent (z is flat: 0).
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0, 0, 0};
  glm::vec3 extents{0, 0, 0};  // half the size
  glm::vec3 size{0, 0, 0};
  glm::vec3 min{0, 0, 0};
  glm::vec3 max{0, 0, 0};

  Bounds() = default;
  Bounds(const glm::vec3& center, const glm::vec3& size);
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

  bool Contains(const glm::vec3& p) const;
  bool Intersects(const Bounds& other) const;
  // The point of the box closest to p: p itself when it is inside.
  glm::vec3 ClosestPoint(const glm::vec3& p) const;
};

}  // namespace engine
