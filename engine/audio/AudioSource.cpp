#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/ClipAsset.h"
#include "engine/core/Bits.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Awake() { voice_ = std::make_unique<AudioVoice>(Engine::current().audio()); }

AudioSource::Applied AudioSource::Fields() const {
  return {BitsOf<std::uint32_t>(volume), BitsOf<std::uint32_t>(pitch), mute, loop};
}

void AudioSource::Apply() {
  if (!voice_) return;
  voice_->SetClip(clip);
  voice_->SetVolume(volume);
  voice_->SetPitch(pitch);
  voice_->SetMute(mute);
  voice_->SetLoop(loop);
  applied_ = Fields();
}

void AudioSource::OnEnable() {
  Apply();
  if (playOnAwake && voice_ && !voice_->isPlaying()) Play();
}

void AudioSource::OnDisable() {
  if (voice_) voice_->Stop();
}

void AudioSource::Update() {
  // Fields may be changed directly by the game; keep the voice in step.
  if (!voice_) return;
  if (voice_->clip() != clip) voice_->SetClip(clip);
  // Every field is passed on when any changed, as it was every frame before: the voice's
  // setters clamp and drop values, so they are told the same things in the same order.
  const Applied now = Fields();
  if (now == applied_) return;
  voice_->SetVolume(volume);
  voice_->SetPitch(pitch);
  voice_->SetMute(mute);
  voice_->SetLoop(loop);
  applied_ = now;
}

void AudioSource::Play() {
  if (!voice_) return;
  Apply();
  voice_->Play();
}

void AudioSource::Stop() {
  if (voice_) voice_->Stop();
}

void AudioSource::Pause() {
  if (voice_) voice_->Pause();
}

bool AudioSource::isPlaying() const { return voice_ && voice_->isPlaying(); }
float AudioSource::time() const { return voice_ ? voice_->time() : 0.0f; }

void AudioSource::SetMute(bool m) {
  mute = m;
  if (voice_) voice_->SetMute(m);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_) voice_->SetVolume(v);
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (voice_) voice_->SetPitch(p);
}

REGISTER_TYPE(AudioSource, Component) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("pitch", &AudioSource::pitch);
  t.field("mute", &AudioSource::mute);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.op("Play", &AudioSource::Play);
  t.op("Stop", &AudioSource::Stop);
}

}  // namespace engine
