#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <sstream>

#include "engine/core/TypeRegistry.h"

namespace engine {

bool BoxCollider2D::Describe(LocalShape& out, std::string& problem) const {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || !(size.x > 0) || !(size.y > 0)) {
    std::ostringstream s;
    s << "size (" << size.x << ", " << size.y << ") must be positive";
    problem = s.str();
    return false;
  }
  const glm::vec2 h = size * 0.5f;
  out.circle = false;
  out.points = {offset + glm::vec2{-h.x, -h.y}, offset + glm::vec2{h.x, -h.y}, offset + glm::vec2{h.x, h.y},
                offset + glm::vec2{-h.x, h.y}};
  return true;
}

void BoxCollider2D::AppendKey(std::vector<float>& key) const {
  key.push_back(size.x);
  key.push_back(size.y);
}

REGISTER_TYPE(BoxCollider2D, Collider2D) { t.field("size", &BoxCollider2D::size); }

}  // namespace engine
