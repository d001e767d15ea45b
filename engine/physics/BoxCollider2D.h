#pragma once
// A rectangle collider, `size` in the object's local units, centred on `offset`.
#include <glm/vec2.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1, 1};

 protected:
  bool Describe(LocalShape& out, std::string& problem) const override;
  void AppendKey(std::vector<float>& key) const override;
};

}  // namespace engine
