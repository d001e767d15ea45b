#include "game/blast/OverlapCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"

namespace game {

void OverlapCollider::Awake() {
  colliders.assign(size_t(maxColliders), nullptr);
  OverlapObjects();
}

void OverlapCollider::OverlapObjects() {
  auto* own = GetComponent<engine::Collider2D>();
  if (!own) return;
  // Entries past the results keep what they held: the count is not kept.
  own->OverlapCollider(contactFilter, colliders);
}

REGISTER_TYPE(OverlapCollider, engine::Behaviour) {
  t.field("contactFilter", &OverlapCollider::contactFilter);
  t.op("OverlapObjects", &OverlapCollider::OverlapObjects);
}

}  // namespace game
