/*
 * Runs a charge-and-release lesson while the session's step is 2 or 3. Update drives it: a touch
 * that begins on the circle places an indicator, a full charge stops time and raises the step to
 * 3, and the release raises it to 4 and calls Explode. The step is kept in the session, not here,
 * so both objects must agree on its meaning.
 */
#include "game/blast/ControllerTutorial.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/blast/BlastEffects.h"
#include "game/blast/ChargeSteps.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Indicator.h"
#include "game/blast/OverlapCollider.h"
#include "game/data/ModelData.h"
#include "game/play/GameManagerTutorial.h"

namespace game {

// Power and Radius are inherited, so they can only be assigned in the body, not in an initializer
// list.
ControllerTutorial::ControllerTutorial() {
  Power = 6;
  Radius = 1.5f;
}

// Both failures leave the controller idle rather than broken: without a session Update returns at
// once, and without a circle isOnCircle is false for each touch, so no charge can start.
void ControllerTutorial::Awake() {
  managerTutorial = engine::FindObjectOfType<GameManagerTutorial>();
  manager = managerTutorial.get();
  if (!managerTutorial) {
    engine::LogError("tutorial controller '", name(), "': no GameManagerTutorial in the scene");
    return;
  }
  engine::GameObject* sprites = managerTutorial->spritesTutorial.get();
  if (!sprites || sprites->transform().childCount() == 0) {
    engine::LogError("tutorial controller '", name(), "': the session's spritesTutorial has no circle (child 0)");
    return;
  }
  circleTutorial = &sprites->transform().GetChild(0)->gameObject();
}

// Both points are flattened to z = 0, so only the distance in the plane counts. Offsets of 0.1 and
// 0.2 give about 0.22 and hit; 0.2 and 0.2 give about 0.28 and miss. The reach stays fixed while
// the circle widens.
bool ControllerTutorial::isOnCircle(const glm::vec3& pos) const {
  if (!circleTutorial) return false;
  glm::vec3 w = blast::ScreenToWorld(pos);
  w.z = 0;
  glm::vec3 c = circleTutorial->transform().position();
  c.z = 0;
  return glm::distance(c, w) < kCircleReach;
}

// Not a pure read: GetCurrentValue also marks the indicator as excellent once its step is 1.
// Rounding keeps a product just under a whole number from being cut to the one below. Without an
// indicator the result is 0.
int ControllerTutorial::ReturnValueIndicator() const {
  auto* ind = Indicator ? Indicator->GetComponent<game::Indicator>() : nullptr;
  return ind ? int(std::lround(ind->GetCurrentValue() * 100)) : 0;
}

void ControllerTutorial::Update() {
  GameManagerTutorial* session = managerTutorial.get();
  if (!session || session->stepTutorial < 2 || session->stepTutorial > 3) return;
  if (Indicator) {
    auto* ind = Indicator->GetComponent<game::Indicator>();
    if (ind && ReturnValueIndicator() == 100 && session->stepTutorial == 2) {
      // Full charge: everything waits for the release.
      engine::time().timeScale = 0;
      session->stepTutorial = 3;
      ind->Stop();
      ind->SetValue(1);
    }
    const float charge = ind ? ind->GetRealValue() : 0;
    // With the default size, a charge of 0.4 gives 0.106 by 0.053 and a full one 0.19 by 0.095.
    if (circleTutorial)
      circleTutorial->transform().SetLocalScale(
          {initSizeCircleTutorial.x + charge * 0.14f, initSizeCircleTutorial.y + charge * 0.07f, 1});
  } else if (circleTutorial) {
    circleTutorial->transform().SetLocalScale(initSizeCircleTutorial);
  }
  engine::Input& in = engine::input();
  if (in.touchCount() <= 0) return;
  const engine::Touch touch = in.GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began && !IsPointerOverUIObject() && session->stepTutorial == 2) {
    const glm::vec2 pointer = in.mousePosition();
    if (isOnCircle({pointer.x, pointer.y, 0})) {
      if (Indicator) engine::Destroy(Indicator.get());
      SetIndicator({touch.position.x, touch.position.y, 0});
      firstTouch = {touch.position.x, touch.position.y, 0};
    }
  }
  if (touch.phase == engine::TouchPhase::Ended) {
    if (Indicator && session->stepTutorial == 3) {
      // The step moves on before the blast, so the test at the top of Update stops later frames
      // from setting off a second one.
      session->stepTutorial = 4;
      DisableIndicator();
      Explode({firstTouch.x, firstTouch.y, 10});
    } else {
      // Released too early: nothing goes off and the player tries again.
      DisableIndicator();
    }
  }
}

// The charge scales only the probe; the push keeps the whole Radius. With Power 6 the force is
// 600, and a receiver whose edge is 0.75 from the blast gets half of it, 300.
void ControllerTutorial::Explode(const glm::vec3& mousePos) {
  const glm::vec3 P = blast::ScreenToWorld(mousePos);
  auto* ind = Indicator ? Indicator->GetComponent<game::Indicator>() : nullptr;
  const float charge = ind ? ind->GetRealValue() : 1;
  const std::vector<ExplosionForce2D*> receivers =
      OverlapCollider::Receivers(OverlapTemplate, P, Radius * charge, nullptr, "tutorial controller");
  // The first blast a player sets off is always the biggest one.
  const ChargeStep& fx = kChargeSteps.front();
  const ModelData* liveModel = engine::FindObjectOfType<ModelData>();
  SetLabel(P, blast::LabelText(fx, liveModel), fx.fontSize);
  StartCoroutine(EpicExplode(P));
  blast::PlayExplosionSound(liveModel, fx.clip, 0.2f);
  for (ExplosionForce2D* r : receivers)
    r->AddExplosionForce(r->GetComponent<engine::Rigidbody2D>(), 100 * Power, P, Radius);
  if (manager) manager->BombEvent();
}

}  // namespace game

using game::ControllerTutorial;
REGISTER_TYPE(ControllerTutorial, game::Controller) {
  t.field("initSizeCircleTutorial", &ControllerTutorial::initSizeCircleTutorial);
}
