/*
 * Supplies the rectangle for Collider2D: four corners for the build and the size for the key that
 * decides on a rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <sstream>

#include "engine/core/TypeRegistry.h"

namespace engine {

void BoxCollider2D::SetSize(const glm::vec2& size) {
  size_ = size;
  ShapeChanged();
}

bool BoxCollider2D::Describe(LocalShape& out, std::string& problem) const {
  // A zero, negative, infinite or NaN side is refused here, before any corner is made.
  if (!std::isfinite(size_.x) || !std::isfinite(size_.y) || !(size_.x > 0) || !(size_.y > 0)) {
    std::ostringstream s;
    s << "size (" << size_.x << ", " << size_.y << ") must be positive";
    problem = s.str();
    return false;
  }
  const glm::vec2 h = size_ * 0.5f;
  const glm::vec2& o = offset();
  out.circle = false;
  // Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1,
  // -0.5), (1, 0.5), (-1, 0.5).
  out.points = {o + glm::vec2{-h.x, -h.y}, o + glm::vec2{h.x, -h.y}, o + glm::vec2{h.x, h.y}, o + glm::vec2{-h.x, h.y}};
  return true;
}

void BoxCollider2D::AppendKey(std::vector<float>& key) const {
  key.push_back(size_.x);
  key.push_back(size_.y);
}

REGISTER_TYPE(BoxCollider2D, Collider2D) { t.field("size", &BoxCollider2D::size, &BoxCollider2D::SetSize); }

}  // namespace engine
