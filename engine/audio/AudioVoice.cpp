/*
 * Plays one clip in one of two ways, chosen afresh by Audible at each call: through an OpenAL
 * source or on the voice's own clock. With a source, OpenAL answers for state and position;
 * otherwise state_ and position_ do, and AudioDevice::Update moves them through Advance. Volume,
 * pitch, mute and loop are stored here whether or not a source receives them. A voice registers
 * with its device on construction, and Release leaves it stopped and without a device when either
 * of them goes.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlLibrary.h"
#include "engine/core/Log.h"

namespace engine {

AudioVoice::AudioVoice(AudioDevice& device) : device_(&device) {
  // Comes before the early returns because a voice without a source needs the list too: Update
  // finds it there to move its clock, and the closing device to clear its pointer.
  device.Attach(this);
  if (!device.MakeCurrent()) return;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    // OpenAL has a fixed number of sources; past it a voice keeps time without being heard.
    static bool reported = false;
    if (!reported) LogWarning("audio: out of OpenAL sources; further voices are silent");
    reported = true;
    return;
  }
  source_ = source;
  // Heard the same wherever it is: positioned on the listener, no fall-off with distance.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

AudioVoice::~AudioVoice() {
  if (device_) device_->Detach(this);
  Release();
}

void AudioVoice::Release() {
  if (source_ != 0 && device_ && device_->MakeCurrent()) {
    ALuint source = source_;
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  // Cleared together with device_: the setters test only source_ before they use device_. A second
  // Release finds nothing left to free.
  source_ = 0;
  device_ = nullptr;
  state_ = State::Stopped;
  position_ = 0.0f;
}

bool AudioVoice::Audible() const {
  // The clip's buffer must belong to this voice's device. MakeCurrent comes last, so a true result
  // also means the context is current and the caller can go straight on to OpenAL.
  return source_ != 0 && clip_ && clip_->hasBuffer() && clip_->device_ == device_ && device_->MakeCurrent();
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Must run while clip_ is still the old clip, since Audible judges by it. After a change to a
  // clip without a buffer the source would not be stopped, and OpenAL refuses a new buffer on a
  // playing or paused source.
  Stop();
  clip_ = std::move(clip);
  if (source_ != 0 && device_->MakeCurrent()) {
    const bool own = clip_ && clip_->hasBuffer() && clip_->device_ == device_;
    alSourcei(source_, AL_BUFFER, own ? static_cast<ALint>(clip_->buffer_) : 0);
  }
}

void AudioVoice::SetVolume(float volume) {
  // Tested before clamping because std::clamp lets a NaN through.
  if (!std::isfinite(volume)) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioVoice::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) return;
  pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
  if (source_ != 0 && device_->MakeCurrent()) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  if (source_ != 0 && device_->MakeCurrent()) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::ApplyGain() {
  // Muting leaves volume_ as it is, so unmuting brings the old loudness back.
  if (source_ != 0 && device_->MakeCurrent()) alSourcef(source_, AL_GAIN, mute_ ? 0.0f : volume_);
}

void AudioVoice::Play() {
  if (!clip_) return;
  state_ = State::Playing;
  position_ = 0.0f;
  if (Audible()) {
    // Rewinding first makes a paused source start over instead of resuming.
    alSourceRewind(source_);
    alSourcePlay(source_);
  }
}

void AudioVoice::Stop() {
  state_ = State::Stopped;
  position_ = 0.0f;
  if (Audible()) alSourceStop(source_);
}

void AudioVoice::Pause() {
  // Asks CurrentState, not state_, so that a sound that has run out by itself is not marked as
  // paused.
  if (CurrentState() != State::Playing) return;
  state_ = State::Paused;
  if (Audible()) alSourcePause(source_);
}

void AudioVoice::Resume() {
  if (CurrentState() != State::Paused) return;
  state_ = State::Playing;
  if (Audible()) alSourcePlay(source_);
}

// With a source, state_ can lag behind: it stays Playing after the sound ends by itself. OpenAL is
// asked instead, and a source that is rewound or was never played counts as stopped.
AudioVoice::State AudioVoice::CurrentState() const {
  if (!Audible()) return state_;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return State::Playing;
  if (state == AL_PAUSED) return State::Paused;
  return State::Stopped;
}

bool AudioVoice::isPlaying() const { return CurrentState() == State::Playing; }
bool AudioVoice::isPaused() const { return CurrentState() == State::Paused; }

float AudioVoice::time() const {
  if (!Audible()) return position_;
  if (CurrentState() == State::Stopped) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioVoice::Advance(float dt) {
  // Written as !(dt > 0) so that a NaN is turned away along with zero and negative times.
  if (state_ != State::Playing || !(dt > 0.0f) || Audible()) return;
  const float length = clip_ ? clip_->length() : 0.0f;
  position_ += dt * pitch_;
  if (position_ < length) return;
  // Looping keeps the overshoot, even past several rounds: in a 0.5 s clip at 0.4 s, a 0.4 s step
  // at pitch 2 reaches 1.2 s and wraps to 0.2 s. A clip of length 0 stops even when looping, as
  // fmod by zero gives NaN.
  if (loop_ && length > 0.0f) {
    position_ = std::fmod(position_, length);
  } else {
    state_ = State::Stopped;
    position_ = 0.0f;
  }
}

}  // namespace engine
