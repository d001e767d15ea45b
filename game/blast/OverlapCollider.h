#pragma once
// The probe of a blast: at its creation it lists the colliders overlapping its own, at most
// maxColliders of them.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/ContactFilter2D.h"

namespace engine {
class Collider2D;
struct Template;
}  // namespace engine

namespace game {

class ExplosionForce2D;

class OverlapCollider : public engine::Behaviour {
 public:
  engine::ContactFilter2D contactFilter;
  std::vector<engine::Collider2D*> colliders;

  void Awake() override;
  void OverlapObjects();
  int bufferSize() const { return maxColliders; }

  // One probe of a blast: a copy of `probe` at `at` (no rotation), scaled by `scale`, asked
  // once and destroyed. Returns the blast-pushable receivers among its colliders in query
  // order, `skip` left out; a body found through two colliders is listed twice. A template
  // without an OverlapCollider is logged under `who` and finds nothing.
  static std::vector<ExplosionForce2D*> Receivers(const engine::Template& probe, const glm::vec3& at, float scale,
                                                  const engine::Collider2D* skip, const std::string& who);

 private:
  int maxColliders = 20;
};

}  // namespace game
