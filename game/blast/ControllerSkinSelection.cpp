/*
 * Runs the touch and blast cycle of Controller without a GameManager, so no bomb is counted and no
 * level end closes the input. The overrides keep the shared indicator, label, sound and shake
 * helpers but take the particles from the skin field instead of the stored skin. The charge also
 * narrows the search for bodies here, so a weak blast finds fewer of them.
 */
#include "game/blast/ControllerSkinSelection.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/blast/BlastEffects.h"
#include "game/blast/ChargeSteps.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Indicator.h"
#include "game/blast/OverlapCollider.h"
#include "game/data/ModelData.h"

namespace game {

ControllerSkinSelection::ControllerSkinSelection() {
  Power = 6;
  Radius = 1.5f;
}

// Replaces the base Awake, so manager stays unset; the Update below does not need it. The model
// found here serves every later blast.
void ControllerSkinSelection::Awake() { model = engine::FindObjectOfType<ModelData>(); }

// Takes the step times 100: 40 gives 120 where the table has 130, while 20 and 100 keep the
// table's 100 and 150.
int ControllerSkinSelection::FontSizeFor(int n) { return n == 40 ? 120 : ChargeStepOfValue(float(n) / 100).fontSize; }

void ControllerSkinSelection::Update() {
  // No bomb stock to run out of: the player can blast as often as they like.
  engine::Input& in = engine::input();
  if (in.touchCount() <= 0) return;
  const engine::Touch touch = in.GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began && !IsPointerOverUIObject()) {
    if (Indicator) engine::Destroy(Indicator.get());
    SetIndicator({touch.position.x, touch.position.y, 0});
  }
  if (touch.phase == engine::TouchPhase::Ended && Indicator) {
    // Explode still reads the step and charge from this indicator after its release, so DeleteThis
    // must leave the component readable.
    DisableIndicator();
    Explode({touch.position.x, touch.position.y, 10});
  }
  if (touch.phase == engine::TouchPhase::Moved && Indicator) blast::FollowPointer(*Indicator);
}

// Probe and force share one radius: at a charge of 0.6 both are 1.5 * 0.6 = 0.9.
void ControllerSkinSelection::Explode(const glm::vec3& mousePos) {
  const glm::vec3 P = blast::ScreenToWorld(mousePos);
  auto* indicator = Indicator ? Indicator->GetComponent<game::Indicator>() : nullptr;
  const float step = indicator ? indicator->GetCurrentValue() : 0.2f;
  const float charge = indicator ? indicator->GetRealValue() : 0.4f;

  // Here the charge scales the probe as well as the force's reach.
  const std::vector<ExplosionForce2D*> receivers =
      OverlapCollider::Receivers(OverlapTemplate, P, Radius * charge, nullptr, "skins controller");

  const ChargeStep& fx = ChargeStepOfValue(step);
  const bool full = &fx == &kChargeSteps.front();
  if (!full) Shake(fx.shake, fx.shake);
  // Rounded rather than cut off, so that a product a hair under 40 still meets the special case in
  // FontSizeFor.
  SetLabel(P, blast::LabelText(fx, model.get()), FontSizeFor(int(std::lround(fx.step * 100))));
  if (!full) CreateParticles(P, fx.strength);
  else StartCoroutine(EpicExplode(P));
  blast::PlayExplosionSound(model.get(), fx.clip, fx.volume);

  for (ExplosionForce2D* r : receivers)
    r->AddExplosionForce(r->GetComponent<engine::Rigidbody2D>(), step * 100 * Power, P, Radius * charge);
}

// With no skin chosen the blast goes on without particles.
void ControllerSkinSelection::CreateParticles(const glm::vec3& pos, int lvl) {
  if (!skin.empty()) blast::SpawnParticles(skin, pos, lvl);
}

engine::Routine ControllerSkinSelection::EpicExplode(glm::vec3 pos) {
  engine::time().timeScale = 0.05f;
  CreateParticles(pos, 3);
  Shake(0.1f, 0.1f);
  co_await engine::WaitForSeconds(0.01f);
  engine::time().timeScale = 1;
  // Comes after the time scale is back at 1, so the buzz marks the end of the slow motion.
  Vibration();
}

}  // namespace game

using game::ControllerSkinSelection;
REGISTER_TYPE(ControllerSkinSelection, game::Controller) { t.field("skin", &ControllerSkinSelection::skin); }
