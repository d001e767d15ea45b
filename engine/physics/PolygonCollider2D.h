#pragma once
// A convex polygon collider of 3 to 8 points (in the object's local units, moved by
// `offset`). Without points there is no shape; an outline Box2D cannot build is reported.
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonPoints.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  const PolygonPoints& points() const { return points_; }
  void SetPoints(const PolygonPoints& points);

 protected:
  bool Describe(LocalShape& out, std::string& problem) const override;
  void AppendKey(std::vector<float>& key) const override;

 private:
  PolygonPoints points_;
};

}  // namespace engine
