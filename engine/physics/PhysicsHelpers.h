#pragma once
// Small shared pieces of the physics module: unit conversions, the sanity limits put on what
// is handed to Box2D, and names for log lines.
#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Angles.h"

namespace engine {

class GameObject;
class Transform;

// Far beyond any level; Box2D's float arithmetic breaks down long before overflow.
constexpr float kMaxWorldCoordinate = 1e6f;

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool UsablePosition(const glm::vec2& p) {
  return Finite(p) && std::fabs(p.x) <= kMaxWorldCoordinate && std::fabs(p.y) <= kMaxWorldCoordinate;
}
inline bool UsableAngle(float degrees) { return std::isfinite(degrees) && std::fabs(degrees) <= 1e7f; }

// "Parent/Child", for log lines.
std::string ObjectPath(const GameObject& object);
// "<content file>: " when the object was read from one, else nothing.
std::string SourcePrefix(const GameObject& object);
std::string Format(const glm::vec2& v);

// A point given in `from`'s local space, in the frame of the body on `body` (an ancestor of
// `from`, or `from` itself): scales of the chain apply, the body's own pose does not. It is
// composed the way Transform composes, from local values only, so it does not drift as the
// body moves.
glm::vec2 BodyFramePoint(const Transform& from, const Transform& body, const glm::vec2& local);

}  // namespace engine
