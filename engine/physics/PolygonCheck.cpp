/*
 * Decides whether Box2D could build a polygon by repeating the steps of its own hull code on a
 * copy of the points. CheckPolygon first refuses too few, non-finite or huge points, then welds
 * near ones, wraps the outline, sums its area and finally looks for points inside it. The order
 * matters: each stage relies on what the earlier ones ruled out. The first failure ends the check
 * through Fail, which leaves `welded` untouched.
 */
#include "engine/physics/PolygonCheck.h"

#include <box2d/box2d.h>

#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Far beyond any level; keeps Box2D's float arithmetic away from overflow.
constexpr float kMaxCoordinate = 1e5f;
// Box2D merges points closer than this.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Box2D asserts an area above FLT_EPSILON; anything below a slop squared is no shape anyway.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

std::string Point(const glm::vec2& p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

bool Fail(std::string* problem, const std::string& text) {
  if (problem) *problem = text;
  return false;
}

// Projects p on the line and clamps t to 0..1, so past an end the distance is to that end point. A
// segment of no length gives t = 0, which avoids dividing by zero.
float DistanceToSegment(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
  const b2Vec2 ab = b - a;
  const float len2 = ab.LengthSquared();
  float t = len2 > 0 ? b2Dot(p - a, ab) / len2 : 0.0f;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return b2Distance(p, a + t * ab);
}

}  // namespace

bool CheckPolygon(const std::vector<glm::vec2>& points, std::string* problem, std::vector<glm::vec2>* welded) {
  if (points.size() < 3) return Fail(problem, "needs at least 3 points, has " + std::to_string(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return Fail(problem, "point " + std::to_string(i) + " is not a finite number");
    if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate)
      return Fail(problem, "point " + std::to_string(i) + " " + Point(p) + " is out of range");
  }

  // Welding, as b2PolygonShape::Set does it (same arithmetic, same order).
  std::vector<b2Vec2> ps;
  // Maps each kept point back to its authored index, so that messages name the point the author
  // wrote.
  std::vector<size_t> source;
  for (size_t i = 0; i < points.size(); ++i) {
    const b2Vec2 v(points[i].x, points[i].y);
    bool unique = true;
    // Compared with kept points only. With a slop of 0.005 the limit is 0.0025: of x = 0, 0.002
    // and 0.004 the second merges into the first, while the third stays.
    for (const b2Vec2& q : ps)
      if (b2DistanceSquared(v, q) < kWeldDistance * kWeldDistance) {
        unique = false;
        break;
      }
    if (unique) {
      ps.push_back(v);
      source.push_back(i);
    }
  }
  const int n = int(ps.size());
  if (n < 3) return Fail(problem, "has only " + std::to_string(n) + " distinct points (duplicates merge)");
  if (n > b2_maxPolygonVertices)
    return Fail(problem,
                "has " + std::to_string(n) + " distinct points, at most " + std::to_string(b2_maxPolygonVertices));

  // Gift-wrapped outline, as b2PolygonShape::Set computes it.
  int i0 = 0;
  // Starts at the rightmost point, the lowest one on a tie, which is certain to be a corner.
  float x0 = ps[0].x;
  for (int i = 1; i < n; ++i) {
    const float x = ps[i].x;
    if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
      i0 = i;
      x0 = x;
    }
  }
  int hull[b2_maxPolygonVertices];
  int m = 0;
  int ih = i0;
  for (;;) {
    // Keeps hull within its fixed size should rounding stop the wrap from returning to i0.
    if (m >= b2_maxPolygonVertices) return Fail(problem, "has no usable outline");
    hull[m] = ih;
    int ie = 0;
    for (int j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      const b2Vec2 r = ps[ie] - ps[hull[m]];
      const b2Vec2 v = ps[j] - ps[hull[m]];
      const float c = b2Cross(r, v);
      // Takes the most clockwise candidate, so the outline runs counter-clockwise and its area is
      // positive. From (1, 0) on a unit square, (0, 1) gives way to (1, 1).
      if (c < 0.0f) ie = j;
      // On one line the farther point wins, which leaves midpoints of edges out of hull.
      if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  if (m < 3) return Fail(problem, "the points are collinear");
  for (int i = 0; i < m; ++i) {
    const b2Vec2 edge = ps[hull[(i + 1) % m]] - ps[hull[i]];
    if (edge.LengthSquared() <= b2_epsilon * b2_epsilon) return Fail(problem, "has an edge of no length");
  }

  // Area, as Box2D's centroid computation sums it.
  float area = 0;
  const b2Vec2 s = ps[hull[0]];
  for (int i = 0; i < m; ++i) {
    const b2Vec2 p1 = ps[hull[0]] - s;
    const b2Vec2 p2 = ps[hull[i]] - s;
    const b2Vec2 p3 = (i + 1 < m ? ps[hull[i + 1]] : ps[hull[0]]) - s;
    area += 0.5f * b2Cross(p2 - p1, p3 - p1);
  }
  // Negated so that a NaN area is refused too.
  if (!(area > kMinArea)) return Fail(problem, "has no area (the points are collinear or too close)");

  // Points the outline left out must lie on it; one inside means the authored shape is concave
  // and Box2D would silently fill it in.
  for (int i = 0; i < n; ++i) {
    bool onHull = false;
    for (int k = 0; k < m && !onHull; ++k) onHull = hull[k] == i;
    if (onHull) continue;
    float nearest = INFINITY;
    for (int k = 0; k < m; ++k)
      nearest = std::fmin(nearest, DistanceToSegment(ps[i], ps[hull[k]], ps[hull[(k + 1) % m]]));
    // On a unit square an extra point (0.5, 0) is at distance 0 and passes; (0.5, 0.2) is 0.2 away
    // and is refused.
    if (nearest > b2_linearSlop)
      return Fail(problem, "is not convex (point " + std::to_string(source[size_t(i)]) + " " +
                               Point(points[source[size_t(i)]]) + " lies inside the outline)");
  }

  if (welded) {
    welded->clear();
    for (const b2Vec2& p : ps) welded->push_back({p.x, p.y});
  }
  return true;
}

}  // namespace engine
