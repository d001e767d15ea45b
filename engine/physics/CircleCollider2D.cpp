/*
 * Supplies the circle for Collider2D: centre and unscaled radius for the build, and the radius for
 * the key that decides on a rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>
#include <sstream>

#include "engine/core/TypeRegistry.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

bool CircleCollider2D::Describe(LocalShape& out, std::string& problem) const {
  if (!std::isfinite(radius_) || !(radius_ > 0)) {
    std::ostringstream s;
    s << "radius " << radius_ << " must be positive";
    problem = s.str();
    return false;
  }
  out.circle = true;
  out.center = offset();
  out.radius = radius_;
  return true;
}

// The base adds the offset to the key itself, so the radius is all that is needed here.
void CircleCollider2D::AppendKey(std::vector<float>& key) const { key.push_back(radius_); }

REGISTER_TYPE(CircleCollider2D, Collider2D) {
  t.field("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}

}  // namespace engine
