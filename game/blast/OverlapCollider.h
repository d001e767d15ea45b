#pragma once
// The probe of a blast: at its creation it lists the colliders overlapping its own, at most
// maxColliders of them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/ContactFilter2D.h"

namespace engine {
class Collider2D;
}

namespace game {

class OverlapCollider : public engine::Behaviour {
 public:
  engine::ContactFilter2D contactFilter;
  std::vector<engine::Collider2D*> colliders;

  void Awake() override;
  void OverlapObjects();
  int bufferSize() const { return maxColliders; }

 private:
  int maxColliders = 20;
};

}  // namespace game
