#pragma once
// One playing channel (an OpenAL source): what an audio source component plays its clip
// through. Without a device, or with a clip that has no buffer, it keeps the same state and
// runs its playback position on AudioDevice::Update instead.
#include <memory>

namespace engine {

class AudioClip;
class AudioDevice;

class AudioVoice {
 public:
  static constexpr float kMaxPitch = 16.0f;

  explicit AudioVoice(AudioDevice& device);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Changing the clip stops the voice; setting the same clip again changes nothing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }

  // Kept within 0..1; a non-finite value is ignored.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Playback speed and pitch together; kept within 0..kMaxPitch, non-finite ignored.
  void SetPitch(float pitch);
  float pitch() const { return pitch_; }
  // A muted voice goes on playing, unheard.
  void SetMute(bool mute);
  bool mute() const { return mute_; }
  void SetLoop(bool loop);
  bool loop() const { return loop_; }

  // Starts the clip from its beginning (restarts a playing or paused voice). No clip: nothing.
  void Play();
  void Stop();
  // Holds the position; Resume() goes on from there.
  void Pause();
  void Resume();

  bool isPlaying() const;
  bool isPaused() const;
  // Playback position in seconds of the clip, 0 when stopped.
  float time() const;

 private:
  friend class AudioDevice;
  enum class State { Stopped, Playing, Paused };

  // True when an OpenAL source plays the clip; otherwise the voice runs on its own clock.
  bool Audible() const;
  State CurrentState() const;
  void ApplyGain();
  void Advance(float dt);
  // The device is closing: give back the source and stop.
  void Release();

  AudioDevice* device_;
  unsigned source_ = 0;
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  // The clock used when no source plays the clip.
  State state_ = State::Stopped;
  float position_ = 0.0f;
};

}  // namespace engine
