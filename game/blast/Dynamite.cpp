/*
 * Sets off a stick of dynamite, either from a contact that is fast enough or through a call from a
 * blast's force law. Explode first takes the stick out of play, then collects the receivers, shows
 * the effects and pushes each receiver. A push may call Explode on another stick before the loop
 * goes on, so the order of these steps is what keeps a chain from returning to its start.
 */
#include "game/blast/Dynamite.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blast/Controller.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/OverlapCollider.h"
#include "game/data/ModelData.h"
#include "game/effects/CameraShake.h"
#include "game/effects/PlayClipAt.h"

namespace game {

namespace {
// Nearest integer, a half to the even neighbour (the default rounding mode).
int RoundHalfEven(float x) { return int(std::nearbyint(x)); }

// These apply to the sound of a knock only; a stick set off by another blast plays no clip from
// here.
constexpr int kContactClip = 1;
constexpr float kContactVolume = 0.8f;
}  // namespace

void Dynamite::Activate() { Explode(); }

void Dynamite::Explode() {
  // This must come before the pushes. AddExplosionForce returns at once for a switched-off
  // receiver, so a neighbour's blast cannot set this stick off again and recurse without end.
  if (auto* receiver = GetComponent<ExplosionForce2D>()) receiver->SetEnabled(false);
  auto* own = GetComponent<engine::Collider2D>();
  const glm::vec3 at = transform().position();

  const engine::Template* probe = nullptr;
  // The probe template is borrowed from the scene's controller, found by its object name. If it is
  // not found, the receiver list stays empty, but the shake, the particles and the removal still
  // happen.
  engine::GameObject* holder = engine::FindObject("Controller");
  const Controller* controller = holder ? holder->GetComponent<Controller>() : nullptr;
  if (controller) probe = &controller->OverlapTemplate;
  else engine::LogError("dynamite '", name(), "': the scene has no 'Controller' with a Controller; it pushes nothing");

  if (own) own->SetEnabled(false);
  if (auto* look = GetComponent<engine::SpriteRenderer>()) look->SetEnabled(false);

  const std::vector<ExplosionForce2D*> receivers =
      probe ? OverlapCollider::Receivers(*probe, at, radius, own, "dynamite '" + name() + "'")
            : std::vector<ExplosionForce2D*>{};

  if (engine::Camera* cam = engine::Camera::main())
    if (auto* shake = cam->GetComponent<CameraShake>()) {
      shake->SetEnabled(true);
      // Assigned, not added: in a chain, the last stick to go off decides the shake. A force of 8
      // gives 0.1.
      shake->shakeAmount = force / 80;
      shake->shakeDuration = 0.01f;
    }
  // Halves go to the even neighbour: force 1.5 gives 15 particles at speed 4 (from 4.5), force 2.5
  // gives 25 at speed 8 (from 7.5).
  CreateParticles(at, RoundHalfEven(force * 10), RoundHalfEven(force * 3));

  // No 1.5 factor and no charge here. A dynamite among the receivers that gets a push
  // above 1 explodes inside this loop.
  for (ExplosionForce2D* r : receivers)
    r->AddExplosionForce(r->GetComponent<engine::Rigidbody2D>(), force * 100, transform().position(), radius);
  // Removal waits for the end of the frame, and outer loops of a chain rely on that: their lists
  // still hold pointers to the receivers of sticks that have already exploded.
  engine::Destroy(&gameObject());
}

// The negated test also turns away a speed that is not a number. The sound comes after Explode,
// which is possible because the object lives until the frame ends; a missing model, directory or
// clip costs only the sound.
void Dynamite::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!(glm::length(collision.relativeVelocity) > kContactSpeed)) return;
  Explode();
  ModelData* model = engine::FindObjectOfType<ModelData>();
  if (!model || !model->sounds || !model->fxDirectory) return;
  if (auto clip = model->fxDirectory->Clip("explosion", kContactClip)) PlayClipAt(clip, {0, 0, 0}, kContactVolume, 1);
}

// Speed, lifetime and burst replace the template's own values and are set before Play. The steady
// rate is zeroed so that the burst alone decides the number of particles.
void Dynamite::CreateParticles(const glm::vec3& pos, int valueForce, int speed) {
  engine::GameObject* tpl = engine::Engine::current().resources().LoadTemplate(kParticles);
  if (!tpl) return;  // no particles; the explosion goes on
  engine::GameObject* fx = engine::Instantiate(tpl, glm::vec3(pos.x, pos.y, 0), tpl->transform().localRotation());
  auto* ps = fx ? fx->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!ps) {
    if (fx) engine::LogError("particle template '", kParticles, "' has no ParticleSystem at its root");
    return;
  }
  ps->main.startSpeed = engine::FloatRange(float(speed));
  ps->main.startLifetime = engine::FloatRange(1.0f);
  ps->emission.enabled = true;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {engine::ParticleBurst{0, engine::IntRange(valueForce)}};
  ps->Play();
}

engine::AudioSource* Dynamite::PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos,
                                          float volume, float pitch) {
  return game::PlayClipAt(clip, pos, volume, pitch);
}

REGISTER_TYPE(Dynamite, engine::Behaviour) {
  t.field("force", &Dynamite::force);
  t.field("radius", &Dynamite::radius);
  t.op("Activate", &Dynamite::Activate);
  t.op("Explode", &Dynamite::Explode);
}

}  // namespace game
