/*
 * Answers which bodies a blast reaches by building a short-lived probe from a template and reading
 * back what its collider overlaps. Receivers drives the whole exchange: it copies, scales and
 * activates the probe, and activation triggers Awake, which fills the shared colliders list
 * through OverlapObjects. The list therefore has to be read after activation and before the copy
 * is destroyed.
 */
#include "game/blast/OverlapCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/blast/ExplosionForce2D.h"

namespace game {

void OverlapCollider::Awake() {
  // Every slot starts null and the query overwrites only as many as it finds: with 20 slots and 3
  // hits, 17 stay null, so readers must skip nulls.
  colliders.assign(size_t(maxColliders), nullptr);
  OverlapObjects();
}

void OverlapCollider::OverlapObjects() {
  auto* own = GetComponent<engine::Collider2D>();
  if (!own) return;
  // Entries past the results keep what they held: the count is not kept.
  own->OverlapCollider(contactFilter, colliders);
}

std::vector<ExplosionForce2D*> OverlapCollider::Receivers(const engine::Template& probe, const glm::vec3& at,
                                                          float scale, const engine::Collider2D* skip,
                                                          const std::string& who) {
  std::vector<ExplosionForce2D*> receivers;
  if (!probe) return receivers;
  engine::GameObject* copy = engine::Instantiate(probe, at, 0.0f);
  if (!copy) return receivers;
  // The template is kept inactive so that the query runs once the copy has its scale.
  auto* overlap = copy->GetComponentInChildren<OverlapCollider>(true);
  if (overlap) {
    overlap->transform().SetLocalScale({scale, scale, scale});
    copy->SetActive(true);
    // The component may sit on an inactive child, which activating the root alone would not wake.
    overlap->gameObject().SetActive(true);
    auto* own = overlap->GetComponent<engine::Collider2D>();
    for (engine::Collider2D* c : overlap->colliders) {
      if (!c || c == own || c == skip) continue;
      if (auto* r = c->GetComponent<ExplosionForce2D>()) receivers.push_back(r);
    }
  } else {
    engine::LogError(who, ": the probe template '", probe.path, "' has no OverlapCollider");
  }
  // Reached with or without an OverlapCollider, so no probe copy outlives the call.
  engine::Destroy(copy);
  return receivers;
}

REGISTER_TYPE(OverlapCollider, engine::Behaviour) {
  t.field("contactFilter", &OverlapCollider::contactFilter);
  t.op("OverlapObjects", &OverlapCollider::OverlapObjects);
}

}  // namespace game
