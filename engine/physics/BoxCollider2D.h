#pragma once
// A rectangle collider, `size` in the object's local units, centred on `offset`.
#include <glm/vec2.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  const glm::vec2& size() const { return size_; }
  void SetSize(const glm::vec2& size);

 protected:
  bool Describe(LocalShape& out, std::string& problem) const override;
  void AppendKey(std::vector<float>& key) const override;

 private:
  glm::vec2 size_{1, 1};
};

}  // namespace engine
