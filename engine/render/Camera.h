#pragma once
// The orthographic main camera of a landscape screen. Screen points are pixels with the
// origin at the bottom left; z of a screen point is the depth in front of the camera.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height, world units
  Color backgroundColor{0.12f, 0.14f, 0.2f, 1};
  int depth = 0;

  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  float aspect() const;
  float viewHeight() const { return orthographicSize * 2; }
  float viewWidth() const { return viewHeight() * aspect(); }

  // The camera tagged "MainCamera", else the first live camera; null when there is none.
  static Camera* main();
};

}  // namespace engine
