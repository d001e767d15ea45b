#include "engine/physics/CircleCollider2D.h"

#include <cmath>
#include <sstream>

#include "engine/core/TypeRegistry.h"

namespace engine {

bool CircleCollider2D::Describe(LocalShape& out, std::string& problem) const {
  if (!std::isfinite(radius) || !(radius > 0)) {
    std::ostringstream s;
    s << "radius " << radius << " must be positive";
    problem = s.str();
    return false;
  }
  out.circle = true;
  out.center = offset;
  out.radius = radius;
  return true;
}

void CircleCollider2D::AppendKey(std::vector<float>& key) const { key.push_back(radius); }

REGISTER_TYPE(CircleCollider2D, Collider2D) { t.field("radius", &CircleCollider2D::radius); }

}  // namespace engine
