/*
 * Builds the names used in log lines and converts points from an object's local space into the
 * frame of a body above it.
 */
#include "engine/physics/PhysicsHelpers.h"

#include "engine/core/Angles.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::string SourcePrefix(const GameObject& object) {
  const std::string& file = object.sourceFile();
  return file.empty() ? std::string() : file + ": ";
}

std::string Format(const glm::vec2& v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ")";
  return s.str();
}

glm::vec2 BodyFramePoint(const Transform& from, const Transform& body, const glm::vec2& local) {
  const glm::vec3 scale = from.lossyScale();
  const glm::vec2 scaled{local.x * scale.x, local.y * scale.y};
  // The recursion ends here; the body's own position and rotation are left out, as its pose adds
  // them.
  if (&from == &body || !from.parent()) return scaled;
  // Rotation of `from` relative to the body: the local rotations below the body.
  float relative = 0;
  for (const Transform* t = &from; t && t != &body; t = t->parent()) relative += t->localRotation();
  const glm::vec3& lp = from.localPosition();
  // The parent converts this object's position with its own scale: at (3, 0) under a body of scale
  // 2, the origin lands at (6, 0).
  return BodyFramePoint(*from.parent(), body, {lp.x, lp.y}) + Rotate(scaled, relative);
}

}  // namespace engine
