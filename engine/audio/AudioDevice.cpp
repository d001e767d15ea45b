/*
 * Opens the default OpenAL device and context, or stays silent, and keeps lists of the voices and
 * clips tied to it. Voices and clips ask MakeCurrent before they use OpenAL, and a false answer
 * sends them down their silent path. Update moves the clocks of playing voices, then drops
 * one-shots that have ended. On destruction the lists serve to cut voices and clips loose before
 * the context goes.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlLibrary.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

namespace engine {

// After construction both pointers are set or both are null: a failure at any step closes what was
// opened and resets the pair. That is why available() needs to test only the context.
struct AudioDevice::Native {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

AudioDevice::AudioDevice(Backend backend) : native_(std::make_unique<Native>()) {
  if (backend == Backend::Default && LoadOpenAl()) {
    native_->device = alcOpenDevice(nullptr);
    if (native_->device) {
      native_->context = alcCreateContext(native_->device, nullptr);
      if (!native_->context || !alcMakeContextCurrent(native_->context)) {
        if (native_->context) alcDestroyContext(native_->context);
        alcCloseDevice(native_->device);
        *native_ = Native{};
      }
    }
  }
  if (!available()) {
    LogInfo("audio: no device, sounds are silent");
    return;
  }
  // A 2D game: every sound is as loud wherever the camera is.
  alDistanceModel(AL_NONE);
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alListenerf(AL_GAIN, 1.0f);
  const ALCchar* name = alcGetString(native_->device, ALC_DEVICE_SPECIFIER);
  LogInfo("audio: playing through '", name ? name : "?", "'");
}

AudioDevice::~AudioDevice() {
  // Destroying a one-shot makes it detach itself from voices_, so this happens while the list and
  // the context still stand.
  oneShots_.clear();
  // Voices and clips may outlive the device (held by components or caches); their OpenAL
  // names must go while the context still exists, and they must not touch it afterwards.
  for (AudioVoice* voice : std::vector<AudioVoice*>(voices_)) voice->Release();
  for (AudioClip* clip : std::vector<AudioClip*>(clips_)) clip->ReleaseBuffer();
  voices_.clear();
  clips_.clear();
  if (available()) {
    // A context has to stop being current before it is destroyed; if another one is current, it is
    // left alone.
    if (alcGetCurrentContext() == native_->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(native_->context);
    alcCloseDevice(native_->device);
  }
}

bool AudioDevice::available() const { return native_->context != nullptr; }

bool AudioDevice::MakeCurrent() const {
  if (!available()) return false;
  if (alcGetCurrentContext() != native_->context) alcMakeContextCurrent(native_->context);
  return true;
}

void AudioDevice::Update(float unscaledDt) {
  // Only a playing voice's clock moves.
  for (AudioVoice* voice : voices_)
    if (voice->state_ == AudioVoice::State::Playing) voice->Advance(unscaledDt);
  // Erasing a one-shot also removes it from voices_, so this must wait until the loop over that
  // list is done.
  if (!oneShots_.empty())
    std::erase_if(oneShots_, [](const std::unique_ptr<AudioVoice>& v) { return !v->isPlaying(); });
}

void AudioDevice::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume, float pitch) {
  if (!clip) return;
  auto voice = std::make_unique<AudioVoice>(*this);
  voice->SetClip(std::move(clip));
  voice->SetVolume(volume);
  voice->SetPitch(pitch);
  voice->Play();
  // A voice that did not start is destroyed on return. On a silent device it counts as playing at
  // once and stays until its clock reaches the clip's length.
  if (voice->isPlaying()) oneShots_.push_back(std::move(voice));
}

void AudioDevice::Attach(AudioVoice* voice) { voices_.push_back(voice); }
void AudioDevice::Detach(AudioVoice* voice) { std::erase(voices_, voice); }
void AudioDevice::Attach(AudioClip* clip) { clips_.push_back(clip); }
void AudioDevice::Detach(AudioClip* clip) { std::erase(clips_, clip); }

}  // namespace engine
