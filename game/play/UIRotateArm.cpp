/*
 * Turns the arm each frame from two world points, its own position and the first touch, using only
 * x and y. The session is looked up once, at Awake; the arm comes from content.
 */
#include "game/play/UIRotateArm.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/effects/ArmAngle.h"
#include "game/play/GameManager.h"

namespace game {

void UIRotateArm::Awake() { manager = engine::FindObjectOfType<GameManager>(); }

void UIRotateArm::Update() {
  if (!manager || !arm) {
    // Logged once for the life of the component, not every frame. With both missing, only the
    // session is named.
    if (!reported_)
      engine::LogError("UIRotateArm on '", gameObject().name(), "': ", !manager ? "no live GameManager" : "no arm set");
    reported_ = true;
    return;
  }
  if (manager->isCompleted || manager->isGameOver) return;
  engine::Input& in = engine::input();
  engine::Camera* cam = engine::Camera::main();
  if (!cam || in.touchCount() == 0) return;
  const glm::vec3 p = cam->ScreenToWorldPoint({in.GetTouch(0).position, 0});
  engine::Transform& t = arm->transform();
  const glm::vec3 a = t.position();
  t.SetRotation(ArmAngleAwayFrom({a.x, a.y}, {p.x, p.y}, t.rotation()));
}

REGISTER_TYPE(UIRotateArm, engine::Behaviour) { t.field("arm", &UIRotateArm::arm); }

}  // namespace game
