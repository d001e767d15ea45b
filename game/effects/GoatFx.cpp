/*
 * On each physics step, compares the body's speed with a threshold and starts one clip on the
 * goat's audio source when nothing forbids it. Start caches the clip directory and the source that
 * FixedUpdate relies on, and StopSound clears the flag that FixedUpdate tests.
 */
#include "game/effects/GoatFx.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/ModelData.h"

namespace game {

namespace {
constexpr int kCryClip = 1;
}

void GoatFx::Start() {
  if (ModelData* m = engine::FindObjectOfType<ModelData>()) fx = m->fxDirectory;
  thisAudio = GetComponent<engine::AudioSource>();
}

void GoatFx::FixedUpdate() {
  engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  const float speed = glm::length(body->velocity());
  // Written as a negated comparison so that a NaN speed also stops here; a speed of exactly 4.0 is
  // still too slow.
  if (!(speed > kCrySpeed) || !isEnable) return;
  ModelData* m = engine::FindObjectOfType<ModelData>();
  if (!m || !m->sounds) return;
  if (!thisAudio || thisAudio->isPlaying() || !fx) return;
  auto clip = fx->Clip("goat", kCryClip);
  if (!clip) return;
  thisAudio->clip = clip;
  thisAudio->Play();
}

// Blocks new cries only; a clip already playing is left to run on.
void GoatFx::StopSound() { isEnable = false; }

engine::Routine GoatFx::FadeSound() {
  while (thisAudio && thisAudio->volume > 0.1f) {
    thisAudio->SetVolume(thisAudio->volume - 0.1f);
    co_await engine::WaitForSeconds(0.1f);
  }
}

}  // namespace game

using game::GoatFx;
REGISTER_TYPE(GoatFx, engine::Behaviour) {
  t.field("isEnable", &GoatFx::isEnable);
  t.op("StopSound", &GoatFx::StopSound);
}
