/*
 * Turns each hold of the finger into a blast and reports the player's progress to the session.
 * Update times the hold and follows the touch phases: a touch's beginning places an indicator, its
 * movement drags the indicator, and its end calls Explode. Explode decides from the session's
 * step, the hold time and the charge whether the blast goes off or the guide starts again. Without
 * a session, both methods do nothing.
 */
#include "game/blast/ControllerTutorialNew.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "game/blast/BlastEffects.h"
#include "game/blast/ChargeSteps.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Indicator.h"
#include "game/blast/OverlapCollider.h"
#include "game/data/ModelData.h"
#include "game/effects/PlayClipAt.h"
#include "game/play/GameManagerTutorialNew.h"

namespace game {

void ControllerTutorialNew::Awake() {
  manager = engine::FindObjectOfType<GameManagerTutorialNew>();
  if (!manager) engine::LogError("tutorial controller '", name(), "': no GameManagerTutorialNew in the scene");
}

void ControllerTutorialNew::Update() {
  GameManagerTutorialNew* m = manager.get();
  if (!m) return;
  if (m->isCompleted) {
    DisableIndicator();
    return;
  }
  // Only SetIndicator resets this count, so Explode reads the time since the latest touch began.
  if (Indicator) countIndicator += engine::time().deltaTime;
  engine::Input& in = engine::input();
  if (in.touchCount() <= 0) return;
  const engine::Touch touch = in.GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began && !IsPointerOverUIObject()) {
    if (Indicator) engine::Destroy(Indicator.get());
    SetIndicator({touch.position.x, touch.position.y, 0});
    // Once the session is past step 2, a new touch must not pull it back.
    if (m->stepTutorial <= 2) m->StepTutorial(2);
  }
  if (touch.phase == engine::TouchPhase::Ended && Indicator) {
    // Explode reads the charge off the indicator, so it runs before the indicator is released.
    Explode({touch.position.x, touch.position.y, 10});
    DisableIndicator();
  }
  if (touch.phase == engine::TouchPhase::Moved && Indicator) blast::FollowPointer(*Indicator);
}

// The time starts again even if no indicator could be placed; in that case the old reference is
// kept.
void ControllerTutorialNew::SetIndicator(const glm::vec3& pos) {
  countIndicator = 0;
  if (engine::GameObject* placed =
          blast::PlaceIndicator(IndicatorTemplate, Radius, HeadsUp, pos, "tutorial controller"))
    Indicator = placed;
}

void ControllerTutorialNew::Explode(const glm::vec3& mousePos) {
  GameManagerTutorialNew* m = manager.get();
  if (!m) return;
  const glm::vec3 P = blast::ScreenToWorld(mousePos);
  auto* indicator = Indicator ? Indicator->GetComponent<game::Indicator>() : nullptr;
  const float step = indicator ? indicator->GetCurrentValue() : 0.2f;
  const float charge = indicator ? indicator->GetRealValue() : 0.4f;

  const bool early = m->stepTutorial <= 2;
  // Both limits are strict and both must be passed in the first steps. The ring grows from 0.4 by
  // 0.8 a second, so after 0.5 s the charge is 0.8, which is enough, but the hold is still too
  // short. From step 3 on, any release goes off.
  const bool goesOff = (countIndicator > kMinHoldSeconds && early && charge > kMinCharge) || m->stepTutorial >= 3;
  if (!goesOff) {
    // Too short or too weak: the guide shows the gesture again.
    if (early) m->StepTutorial(1);
    // The session hears of a refused hold as well, so BombEvent does not mean that something
    // exploded.
    m->BombEvent();
    return;
  }
  m->StepTutorial(3);
  const std::vector<ExplosionForce2D*> receivers =
      OverlapCollider::Receivers(OverlapTemplate, P, Radius * charge, nullptr, "tutorial controller");
  const ChargeStep& fx = ChargeStepOfValue(step);
  // Full strength is recognised by address, so ChargeStepOfValue must return a reference into
  // kChargeSteps, not a copy.
  const bool full = &fx == &kChargeSteps.front();
  const ModelData* liveModel = engine::FindObjectOfType<ModelData>();
  // A full blast gets its shake and particles from EpicExplode, so both are left out here.
  if (!full) blast::Shake(fx.shake, fx.shake);
  SetLabel(P, blast::LabelText(fx, liveModel), fx.fontSize);
  if (!full) CreateParticles(P, fx.strength);
  else StartCoroutine(EpicExplode(P));
  blast::PlayExplosionSound(liveModel, fx.clip, fx.volume);
  // The step sets the push and the charge sets the reach. With Power 8, step 0.4 pushes with 320
  // and step 1 with 800; a charge of 0.8 reaches 1.2 units.
  for (ExplosionForce2D* r : receivers)
    r->AddExplosionForce(r->GetComponent<engine::Rigidbody2D>(), step * 100 * Power, P, Radius * charge);
  m->BombEvent();
}

// The position is taken by value because the coroutine goes on after the caller's variable is
// gone. Time stays at a twentieth of its speed until the second half runs, so that half must be
// reached.
engine::Routine ControllerTutorialNew::EpicExplode(glm::vec3 pos) {
  engine::time().timeScale = 0.05f;
  CreateParticles(pos, 3);
  blast::Shake(0.2f, 0.12f);
  co_await engine::WaitForSeconds(0.01f);
  engine::time().timeScale = 1;
  Vibration();
}

void ControllerTutorialNew::CreateParticles(const glm::vec3& pos, int lvl) { blast::SpawnParticles(pos, lvl); }

void ControllerTutorialNew::SetLabel(const glm::vec3& pos, const std::string& text, int size) {
  blast::SpawnLabel(LabelExplode, HeadsUp, pos, text, size);
}

// Works without the Indicator member and does not clear it.
void ControllerTutorialNew::DisableIndicator() { blast::ReleaseIndicators(); }

bool ControllerTutorialNew::IsPointerOverUIObject() const { return blast::PointerOverUI(); }

// The model is looked up once and kept, but its vibration setting is read at each call, so a
// change takes effect at once.
void ControllerTutorialNew::Vibration() {
  if (!model) model = engine::FindObjectOfType<ModelData>();
  if (model && model->vibration) engine::Device::Vibrate();
}

engine::AudioSource* ControllerTutorialNew::PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip,
                                                       const glm::vec3& pos, float volume, float pitch) {
  // The qualifier selects the free function; without it the member would call itself without end.
  return game::PlayClipAt(clip, pos, volume, pitch);
}

}  // namespace game

using game::ControllerTutorialNew;
REGISTER_TYPE(ControllerTutorialNew, engine::Behaviour) {
  t.field("IndicatorTemplate", &ControllerTutorialNew::IndicatorTemplate);
  t.field("OverlapTemplate", &ControllerTutorialNew::OverlapTemplate);
  t.field("LabelExplode", &ControllerTutorialNew::LabelExplode);
  t.field("Power", &ControllerTutorialNew::Power);
  t.field("Radius", &ControllerTutorialNew::Radius);
  t.field("HeadsUp", &ControllerTutorialNew::HeadsUp);
  t.op("DisableIndicator", &ControllerTutorialNew::DisableIndicator);
  t.op("Vibration", &ControllerTutorialNew::Vibration);
}
