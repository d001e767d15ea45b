#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void PolygonCollider2D::SetPoints(const PolygonPoints& points) {
  points_ = points;
  ShapeChanged();
}

bool PolygonCollider2D::Describe(LocalShape& out, std::string& problem) const {
  // No points is no shape, silently: an authored outline that was refused leaves it so,
  // and its error line has been written already.
  if (points_.empty()) return false;
  out.circle = false;
  out.points.clear();
  for (const glm::vec2& p : points_) out.points.push_back(p + offset());
  problem.clear();
  return true;
}

void PolygonCollider2D::AppendKey(std::vector<float>& key) const {
  key.push_back(float(points_.size()));
  for (const glm::vec2& p : points_) {
    key.push_back(p.x);
    key.push_back(p.y);
  }
}

REGISTER_TYPE(PolygonCollider2D, Collider2D) {
  t.field("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
}

}  // namespace engine
