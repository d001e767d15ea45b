#pragma once
// Mass, centre and rotational inertia of a body's shapes, computed here in double precision.
// Box2D's own sums lose the inertia of a small shape far from its body's origin to rounding
// and then abort on the non-positive result; the body's mass data is set from these instead.
#include <glm/vec2.hpp>

class b2Shape;

namespace engine {

struct ShapeMass {
  double mass = 0;
  glm::dvec2 center{0, 0};  // in the body's frame
  double inertia = 0;       // about `center`
};

// One shape of the given density (circles and polygons; other shapes weigh nothing).
ShapeMass MassOf(const b2Shape& shape, double density);
// Two parts as one.
ShapeMass Combine(const ShapeMass& a, const ShapeMass& b);

}  // namespace engine
