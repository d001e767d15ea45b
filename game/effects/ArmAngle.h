#pragma once
// The rotation (degrees) that turns an object's up axis away from a finger at `finger`
// when the object stands at `arm`. A finger on the arm itself keeps the rotation `current`.
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/core/Angles.h"

namespace game {

inline float ArmAngleAwayFrom(glm::vec2 arm, glm::vec2 finger, float current) {
  const glm::vec2 d = finger - arm;
  if (d.x == 0 && d.y == 0) return current;
  // Up (0, 1) turned by a is (-sin a, cos a); it must point along -d.
  return std::atan2(d.x, -d.y) * engine::kRadToDeg;
}

}  // namespace game
