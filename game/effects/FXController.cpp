/*
 * Plays sound effects from the model's clip table at start, on request or on collision, provided
 * the player's sound setting is on. Start looks up the model that the other paths depend on, so
 * before it runs they stay silent. Named clips go straight to the audio device, while collisions
 * use PlayClipAt with a volume and pitch of their own.
 */
#include "game/effects/FXController.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"
#include "game/data/ModelData.h"
#include "game/effects/PlayClipAt.h"

namespace game {

namespace {
constexpr int kNamedClip = 0;
constexpr int kCollisionClip = 3;
constexpr float kCollisionVolume = 0.2f;
}  // namespace

void FXController::Start() {
  model = engine::FindObjectOfType<ModelData>();
  // The setting is read at the moment of playing, so switching sounds off affects the next effect
  // without any notification.
  if (model && OnStart && model->sounds) PlayNamedClip();
}

void FXController::PlaySound() {
  if (!model) return;
  if (!model->sounds) {
    engine::LogDebug("No model");
    return;
  }
  PlayNamedClip();
}

void FXController::PlayNamedClip() {
  // Callers must have checked `model` first; only the table and the clip are tested here.
  if (!model->fxDirectory) return;
  // The one-shot playback of the device: the sound is heard at the listener either way.
  if (auto clip = model->fxDirectory->Clip(clipName, kNamedClip)) engine::Engine::current().audio().PlayOneShot(clip);
}

void FXController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Contacts of an object without a body of its own play nothing.
  if (!collision.otherRigidbody) return;
  if (!model) return;
  if (!OnCollision || !model->sounds) {
    engine::LogDebug("No model");
    return;
  }
  // A fresh pitch for each hit, from half to double speed, keeps repeated impacts from sounding
  // identical.
  const float pitch = engine::random().Range(0.5f, 2.0f);
  if (!model->fxDirectory) return;
  // Collisions use the fixed name "collision", not clipName, so one object can have both sounds.
  if (auto clip = model->fxDirectory->Clip("collision", kCollisionClip))
    PlayClipAt(clip, {0, 0, 0}, kCollisionVolume, pitch);
}

}  // namespace game

using game::FXController;
REGISTER_TYPE(FXController, engine::Behaviour) {
  t.field("OnStart", &FXController::OnStart);
  t.field("clipName", &FXController::clipName);
  t.field("OnCollision", &FXController::OnCollision);
  t.op("PlaySound", &FXController::PlaySound);
}
