/*
 * Works out mass data one shape at a time with MassOf, then lets a caller fold the parts together
 * with Combine. Both use the same frame for centres and keep inertia about the part's own centre,
 * so results can be combined again. A default ShapeMass has zero mass and works as the starting
 * value of such a fold.
 */
#include "engine/physics/ShapeMass.h"

#include <box2d/box2d.h>

#include <glm/geometric.hpp>

namespace engine {

ShapeMass MassOf(const b2Shape& shape, double density) {
  ShapeMass out;
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& c = static_cast<const b2CircleShape&>(shape);
    const double r = c.m_radius;
    out.mass = density * b2_pi * r * r;
    out.center = {c.m_p.x, c.m_p.y};
    out.inertia = 0.5 * out.mass * r * r;
  } else if (shape.GetType() == b2Shape::e_polygon) {
    const auto& p = static_cast<const b2PolygonShape&>(shape);
    // Triangles fan out from the first vertex, so coordinates stay small even when the shape lies
    // far from the origin.
    const glm::dvec2 s{p.m_vertices[0].x, p.m_vertices[0].y};
    double area = 0, inertiaAboutS = 0;
    glm::dvec2 center{0, 0};
    for (int i = 0; i < p.m_count; ++i) {
      const b2Vec2& v1 = p.m_vertices[i];
      const b2Vec2& v2 = p.m_vertices[i + 1 < p.m_count ? i + 1 : 0];
      const glm::dvec2 e1 = glm::dvec2{v1.x, v1.y} - s;
      const glm::dvec2 e2 = glm::dvec2{v2.x, v2.y} - s;
      const double d = e1.x * e2.y - e1.y * e2.x;
      const double triangle = 0.5 * d;
      area += triangle;
      center += triangle * (e1 + e2) / 3.0;
      const double intx2 = e1.x * e1.x + e2.x * e1.x + e2.x * e2.x;
      const double inty2 = e1.y * e1.y + e2.y * e1.y + e2.y * e2.y;
      inertiaAboutS += (0.25 / 3.0 * d) * (intx2 + inty2);
    }
    if (area <= 0) return out;
    const glm::dvec2 local = center / area;  // centroid relative to s
    out.mass = density * area;
    out.center = local + s;
    // Parallel-axis shift from s to the centroid. A unit square of density 1 gives 2/3 - 1 * 0.5 =
    // 1/6.
    out.inertia = density * inertiaAboutS - out.mass * glm::dot(local, local);
    if (out.inertia < 0) out.inertia = 0;
  }
  return out;
}

ShapeMass Combine(const ShapeMass& a, const ShapeMass& b) {
  const double m = a.mass + b.mass;
  // Avoids dividing by zero when neither part has mass.
  if (m <= 0) return a.mass > 0 ? a : b;
  ShapeMass out;
  out.mass = m;
  out.center = (a.center * a.mass + b.center * b.mass) / m;
  const glm::dvec2 da = a.center - out.center, db = b.center - out.center;
  // Masses 1 at x=0 and 3 at x=4 centre on x=3, adding 1*9 + 3*1 = 12.
  out.inertia = a.inertia + a.mass * glm::dot(da, da) + b.inertia + b.mass * glm::dot(db, db);
  return out;
}

}  // namespace engine
