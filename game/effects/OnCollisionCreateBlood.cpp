#include "game/effects/OnCollisionCreateBlood.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void OnCollisionCreateBlood::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!(glm::length(collision.relativeVelocity) > kMinSpeed)) return;
  if (!blood || collision.contacts.empty() || !collision.gameObject) return;
  const glm::vec3 p = collision.gameObject->transform().position();
  const glm::vec2 c = collision.contacts.front().point;
  const float angle = std::atan2(c.y - p.y, c.x - p.x) * kRadToDeg;
  // Our transforms turn about the view axis only: the splash turns there, pointing away
  // from the body that hit.
  engine::Instantiate(blood, glm::vec3(c.x, c.y, 0), angle, &transform());
}

}  // namespace game

using game::OnCollisionCreateBlood;
REGISTER_TYPE(OnCollisionCreateBlood, engine::Behaviour) { t.field("blood", &OnCollisionCreateBlood::blood); }
