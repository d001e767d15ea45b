#pragma once
// The orthographic main camera of a landscape screen. Screen points are pixels with the
// origin at the bottom left; z of a screen point is the depth in front of the camera.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/PoseStamp.h"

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
  // Kept until a camera is enabled, disabled, added or destroyed or the scene changes; a
  // camera's tag is read then (it is set with its object, by the content or a copy).
  static Camera* main();
  // Changes whenever the camera's world pose may have changed (see PoseStamp).
  std::uint64_t poseStamp() const { return pose_.Of(transform()); }

  Camera() = default;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;
  ~Camera() override { ++camerasChanged_; }

  void OnEnable() override { ++camerasChanged_; }
  void OnDisable() override { ++camerasChanged_; }

 private:
  static Camera* FindMain();
  mutable PoseStamp pose_;
  static inline std::uint64_t camerasChanged_ = 0;
};

}  // namespace engine
