/*
 * Plays a clip once from a temporary object placed at a position, and schedules that object's
 * removal.
 */
#include "game/effects/PlayClipAt.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace game {

engine::AudioSource* PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos, float volume,
                                float pitch) {
  engine::GameObject* temp = engine::Engine::current().scene().CreateObject("TempAudio");
  temp->transform().SetPosition(pos);
  auto* source = temp->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->SetVolume(volume);
  source->SetPitch(pitch);
  source->Play();
  // A null clip gives a delay of zero. The returned source belongs to the temporary object, so
  // callers must not keep it past the removal.
  engine::Destroy(temp, clip ? clip->length() : 0.0f);
  return source;
}

}  // namespace game
