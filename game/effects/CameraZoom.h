#pragma once
// Eases the main camera's orthographic size towards the level's zoom. The camera starts at
// the zoom of the last level started, so a restart or the next level does not jump.
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class CameraZoom : public engine::Behaviour {
 public:
  // Easing stops once a frame starts within this of the target; the size is not snapped.
  static constexpr float kStopDistance = 0.05f;

  float speed = 5;  // share of the gap closed per second
  bool isEnableZoom = false;
  float zoomTarget = 0;

  void Awake() override;
  void Update() override;

 private:
  engine::Camera* camera_ = nullptr;
};

}  // namespace game
