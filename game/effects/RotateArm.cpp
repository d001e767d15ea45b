/*
 * Follows the first touch: while it moves, its screen position is converted to world space, the
 * arm is rotated from that point and a line is laid from the remote to it. Awake looks up the line
 * object once, and Update does its work only while line, arm and remote are all present.
 */
#include "game/effects/RotateArm.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/effects/ArmAngle.h"
#include "game/effects/CreateLine.h"

namespace game {

void RotateArm::Awake() { line = engine::FindObjectOfType<CreateLine>(); }

void RotateArm::Update() {
  if (!line || !arm || !remote) {
    if (!reported_)
      engine::LogError("RotateArm on '", gameObject().name(), "': ",
                       !line  ? "no live CreateLine"
                       : !arm ? "no arm set"
                              : "no remote set");
    reported_ = true;
    return;
  }
  engine::Input& in = engine::input();
  engine::Camera* cam = engine::Camera::main();
  if (cam && in.touchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Moved) {
    const glm::vec3 p = cam->ScreenToWorldPoint({in.GetTouch(0).position, 0});
    engine::Transform& t = arm->transform();
    const glm::vec3 a = t.position();
    t.SetRotation(ArmAngleAwayFrom({a.x, a.y}, {p.x, p.y}, t.rotation()));
    const glm::vec3 r = remote->transform().position();
    line->SetPosition({r.x, r.y}, {p.x, p.y});
  } else {
    // Two equal ends give a line of no length; a scene without a main camera also comes here.
    line->SetPosition({0, 0}, {0, 0});
  }
}

REGISTER_TYPE(RotateArm, engine::Behaviour) {
  t.field("arm", &RotateArm::arm);
  t.field("remote", &RotateArm::remote);
}

}  // namespace game
