/*
 * Creates a copy of the prefab at a random x and angle, records it and destroys the oldest copies
 * above the limit.
 */
#include "game/effects/Spawner.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void Spawner::Spawn() {
  if (!prefab) return;
  const float x = engine::random().Range(minX, maxX);
  const float angle = engine::random().Range(0.0f, 360.0f);
  engine::GameObject* copy = engine::Instantiate(prefab, glm::vec3(x, y, 0), angle);
  // Copies destroyed elsewhere leave empty references, which would otherwise count towards the
  // limit.
  alive_.erase(std::remove_if(alive_.begin(), alive_.end(), [](const auto& r) { return !r; }), alive_.end());
  alive_.emplace_back(copy);
  // New copies join at the back, so the front is the oldest. A limit of zero or less counts as 1,
  // which spares the copy just made.
  while (int(alive_.size()) > std::max(1, maxAlive)) {
    engine::Destroy(alive_.front().get());
    alive_.erase(alive_.begin());
  }
}

REGISTER_TYPE(Spawner, engine::Behaviour) {
  t.field("prefab", &Spawner::prefab);
  t.field("minX", &Spawner::minX);
  t.field("maxX", &Spawner::maxX);
  t.field("y", &Spawner::y);
  t.field("maxAlive", &Spawner::maxAlive);
  t.op("Spawn", &Spawner::Spawn);
}

}  // namespace game
