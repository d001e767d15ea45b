/*
 * Jitters an object around a captured rest position and counts the time down each frame. Enabling
 * the behaviour captures that position, so a shake is started by setting the duration and then
 * enabling it.
 */
#include "game/effects/CameraShake.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void CameraShake::Awake() {
  // With no target assigned, the behaviour shakes its own object.
  if (!camTransform) camTransform = &gameObject();
}

void CameraShake::OnEnable() {
  if (camTransform) originalPos = camTransform->transform().localPosition();
}

void CameraShake::Update() {
  if (!camTransform) return;
  engine::Transform& t = camTransform->transform();
  if (shakeDuration > 0) {
    // Offsets start from the rest position, not the last one, so they cannot add up to a drift.
    t.SetLocalPosition(originalPos + engine::random().insideUnitSphere() * shakeAmount);
    shakeDuration -= engine::time().deltaTime * decreaseFactor;
  } else {
    shakeDuration = 0;
    t.SetLocalPosition(originalPos);
    SetEnabled(false);
  }
}

REGISTER_TYPE(CameraShake, engine::Behaviour) {
  t.field("camTransform", &CameraShake::camTransform);
  t.field("shakeDuration", &CameraShake::shakeDuration);
  t.field("shakeAmount", &CameraShake::shakeAmount);
  t.field("decreaseFactor", &CameraShake::decreaseFactor);
}

}  // namespace game
