/*
 * A box that stores its centre, half size, size and both corners side by side; the constructor
 * works them all out once, so writing one member later leaves the others as they were.
 */
#include "engine/physics/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds::Bounds(const glm::vec3& c, const glm::vec3& s)
    : center(c), extents(s * 0.5f), size(s), min(c - s * 0.5f), max(c + s * 0.5f) {}

Bounds Bounds::FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

bool Bounds::Contains(const glm::vec3& p) const {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

// Touching faces count, which also lets flat boxes at z 0 meet.
bool Bounds::Intersects(const Bounds& o) const {
  return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
         max.z >= o.min.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& p) const {
  if (Contains(p)) return p;
  return glm::clamp(p, min, max);
}

}  // namespace engine
