#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

bool PolygonCollider2D::Describe(LocalShape& out, std::string& problem) const {
  // No points is no shape, silently: an authored outline that was refused leaves it so,
  // and its error line has been written already.
  if (points.empty()) return false;
  out.circle = false;
  out.points.clear();
  for (const glm::vec2& p : points) out.points.push_back(p + offset);
  problem.clear();
  return true;
}

void PolygonCollider2D::AppendKey(std::vector<float>& key) const {
  key.push_back(float(points.size()));
  for (const glm::vec2& p : points) {
    key.push_back(p.x);
    key.push_back(p.y);
  }
}

REGISTER_TYPE(PolygonCollider2D, Collider2D) { t.field("points", &PolygonCollider2D::points); }

}  // namespace engine
