#pragma once
// Shakes the camera while enabled: a random offset around the rest position until the
// duration has run down, then the camera is put back and the shake switches itself off.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class CameraShake : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> camTransform;
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
  glm::vec3 originalPos{0, 0, 0};

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
