/*
 * Restores the stored orthographic size on creation and, while the zoom is switched on, eases it
 * towards the target. The easing switches itself off near the target, so a new target needs
 * isEnableZoom set again.
 */
#include "game/effects/CameraZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/data/StoreKeys.h"

namespace game {

void CameraZoom::Awake() {
  camera_ = GetComponent<engine::Camera>();
  if (!camera_) {
    engine::LogError("CameraZoom on '", gameObject().name(), "' has no Camera on its object");
    return;
  }
  camera_->orthographicSize = keys::CameraZoom.Read();
}

void CameraZoom::Update() {
  if (!isEnableZoom || !camera_) return;
  const float s = camera_->orthographicSize;
  // At speed 5 and a 0.02 s frame this is 0.1: size 2 with target 4 becomes 2.2. The upper clamp
  // keeps a long frame from overshooting.
  const float t = std::clamp(speed * engine::time().deltaTime, 0.0f, 1.0f);
  camera_->orthographicSize = s + (zoomTarget - s) * t;
  if (std::abs(s - zoomTarget) < kStopDistance) isEnableZoom = false;
}

REGISTER_TYPE(CameraZoom, engine::Behaviour) {
  t.field("speed", &CameraZoom::speed);
  t.field("isEnableZoom", &CameraZoom::isEnableZoom);
  t.field("zoomTarget", &CameraZoom::zoomTarget);
}

}  // namespace game
