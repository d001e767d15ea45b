#pragma once
// A circle collider centred on `offset`; the larger of the transform's x and y scales
// applies to the radius.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  bool Describe(LocalShape& out, std::string& problem) const override;
  void AppendKey(std::vector<float>& key) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
