/*
 * Turns the first touch into a blast and reports it to the GameManager. The Indicator reference
 * carries the blast from frame to frame: a drag or release without one does nothing. Explode reads
 * the charge from that indicator, collects the bodies in reach, shows the effects of the charge
 * step, then pushes the bodies. Once the bombs are used up or the level is completed, touches are
 * no longer read and the remaining indicators are released.
 */
#include "game/blast/Controller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blast/BlastEffects.h"
#include "game/blast/ChargeSteps.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Indicator.h"
#include "game/blast/LabelIndicator.h"
#include "game/blast/OverlapCollider.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/effects/CameraShake.h"
#include "game/effects/PlayClipAt.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"

namespace game {

using blast::LabelText;
using blast::ScreenToWorld;

void Controller::Awake() {
  // Looked up once; without a GameManager, Update returns before it reads a touch.
  manager = engine::FindObjectOfType<GameManager>();
  // Every release searches the scene for indicators; the scene keeps an index of a type from
  // its first search on, so that first walk over the whole scene is made here, at the level's
  // load, not in the frame of the level's first blast.
  engine::FindObjectOfType<game::Indicator>(true);
}

void Controller::Update() {
  GameManager* m = manager.get();
  if (!m) return;
  BombsManager* b = m->bombs.get();
  // With 2 normal bombs and 1 gold one, input closes when bombsUsed reaches 3. Without a
  // BombsManager only isCompleted closes it.
  if ((b && b->bombsUsed >= b->numNormal + b->numGold) || m->isCompleted) {
    // Every indicator shown is let go once; asking again finds only those already fading,
    // until one is added, shown or destroyed.
    if (releasedAt_ != engine::Component::runVersion()) {
      DisableIndicator();
      // Read again after the release, so that changes made by the release itself do not set off
      // another one in the next frame.
      releasedAt_ = engine::Component::runVersion();
    }
    return;
  }
  // All bits set means nothing has been released yet, so the next time input closes the indicators
  // are let go again.
  releasedAt_ = ~std::uint64_t(0);
  engine::Input& in = engine::input();
  if (in.touchCount() <= 0) return;
  const engine::Touch touch = in.GetTouch(0);
  // Only the start of a touch is tested against the interface; a drag that began outside may cross
  // a button and still end in a blast.
  if (touch.phase == engine::TouchPhase::Began && !IsPointerOverUIObject()) {
    // The indicator of the previous blast may still be fading; it goes at once.
    if (Indicator) engine::Destroy(Indicator.get());
    SetIndicator({touch.position.x, touch.position.y, 0});
  }
  if (touch.phase == engine::TouchPhase::Ended && Indicator) {
    Explode({touch.position.x, touch.position.y, 10});
    DisableIndicator();
  }
  if (touch.phase == engine::TouchPhase::Moved && Indicator) blast::FollowPointer(*Indicator);
}

void Controller::SetIndicator(const glm::vec3& pos) {
  if (engine::GameObject* placed = blast::PlaceIndicator(IndicatorTemplate, Radius, HeadsUp, pos, "controller"))
    Indicator = placed;
}

void Controller::Explode(const glm::vec3& mousePos) {
  const glm::vec3 P = ScreenToWorld(mousePos);
  auto* indicator = Indicator ? Indicator->GetComponent<game::Indicator>() : nullptr;
  // The two readings do different work: the step picks the effects and the force, the charge sets
  // how far the force reaches. Without an indicator both take their lowest values.
  const float step = indicator ? indicator->GetCurrentValue() : 0.2f;
  const float charge = indicator ? indicator->GetRealValue() : 0.4f;

  // The charge does not scale the probe; it widens the force's reach below.
  const std::vector<ExplosionForce2D*> receivers =
      OverlapCollider::Receivers(OverlapTemplate, P, Radius, nullptr, "controller");

  const ChargeStep& fx = ChargeStepOfValue(step);
  // ChargeStepOfValue returns a reference into the table, so comparing addresses tells whether
  // this is the first row, the full charge. A copy of the row would never match.
  const bool full = &fx == &kChargeSteps.front();
  ModelData* liveModel = engine::FindObjectOfType<ModelData>();
  // The one table value serves as both amount and duration. A full charge gets its shake from
  // EpicExplode instead.
  if (!full) Shake(fx.shake, fx.shake);
  SetLabel(P, LabelText(fx, liveModel), fx.fontSize);
  if (!full) CreateParticles(P, fx.strength);
  else StartCoroutine(EpicExplode(P));
  blast::PlayExplosionSound(liveModel, fx.clip, fx.volume);

  for (ExplosionForce2D* r : receivers) {
    auto* body = r->GetComponent<engine::Rigidbody2D>();
    // At a charge of 0.6 the step is 0.4, so the force is 0.4 * 100 * 6 = 240 and the reach 1.5 *
    // 0.6 * 1.5 = 1.35; a full charge gives 600 and 2.25.
    r->AddExplosionForce(body, step * 100 * Power, P, Radius * charge * 1.5f);
  }
  // Sent for every blast, even one that reached no body.
  if (manager) manager->BombEvent();
}

// The full charge's slow motion. It changes the global time scale, not just this object's, and
// ends by setting it to 1 whatever it was before. Particles and shake start before the wait, so
// they begin while time is slowed.
engine::Routine Controller::EpicExplode(glm::vec3 pos) {
  engine::time().timeScale = 0.05f;
  CreateParticles(pos, 3);
  Shake(0.1f, 0.06f);
  co_await engine::WaitForSeconds(0.01f);
  engine::time().timeScale = 1;
}

void Controller::CreateParticles(const glm::vec3& pos, int lvl) { blast::SpawnParticles(pos, lvl); }

void Controller::SetLabel(const glm::vec3& pos, const std::string& text, int size) {
  blast::SpawnLabel(LabelExplode, HeadsUp, pos, text, size);
}

void Controller::DisableIndicator() { blast::ReleaseIndicators(); }

bool Controller::IsPointerOverUIObject() const { return blast::PointerOverUI(); }

void Controller::Vibration() {
  // Looked up on first use and then kept; while none is found, each call searches again.
  if (!model) model = engine::FindObjectOfType<ModelData>();
  if (model && model->vibration) engine::Device::Vibrate();
}

engine::AudioSource* Controller::PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos,
                                            float volume, float pitch) {
  return game::PlayClipAt(clip, pos, volume, pitch);
}

void Controller::Shake(float amount, float duration) { blast::Shake(amount, duration); }

// The registered names are strings of their own, so renaming a member does not change the name the
// registry knows it by.
REGISTER_TYPE(Controller, engine::Behaviour) {
  t.field("IndicatorTemplate", &Controller::IndicatorTemplate);
  t.field("OverlapTemplate", &Controller::OverlapTemplate);
  t.field("LabelExplode", &Controller::LabelExplode);
  t.field("Power", &Controller::Power);
  t.field("Radius", &Controller::Radius);
  t.field("HeadsUp", &Controller::HeadsUp);
  t.op("DisableIndicator", &Controller::DisableIndicator);
  t.op("Vibration", &Controller::Vibration);
}

}  // namespace game
