#pragma once
// The game's sound output: one OpenAL device and context, or none. Without a device (CI,
// headless runs, a machine with no sound card) every voice still keeps its state and plays
// for its clip's length in game time, so game logic that waits on a sound behaves the same.
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioVoice;

class AudioDevice {
 public:
  enum class Backend {
    Default,  // the system's default OpenAL device; silent when there is none
    Silent,   // never opens a device (the headless backend, tests)
  };

  explicit AudioDevice(Backend backend = Backend::Default);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True when sounds are heard (an OpenAL device and context are open).
  bool available() const;

  // Called once per frame with the real frame time: advances voices that have no OpenAL
  // source behind them and lets finished one-shot sounds go.
  void Update(float unscaledDt);

  // Plays a clip once on a voice the device owns and drops when it ends: for sounds
  // nobody stops or follows (breaking glass). A null clip is ignored.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

 private:
  friend class AudioClip;
  friend class AudioVoice;
  struct Native;

  // Makes this device's context the current one; false when the device is silent.
  bool MakeCurrent() const;
  void Attach(AudioVoice* voice);
  void Detach(AudioVoice* voice);
  void Attach(AudioClip* clip);
  void Detach(AudioClip* clip);

  std::unique_ptr<Native> native_;
  // Voices and clips that hold OpenAL names of this device; released before it closes.
  std::vector<AudioVoice*> voices_;
  std::vector<AudioClip*> clips_;
  std::vector<std::unique_ptr<AudioVoice>> oneShots_;
};

}  // namespace engine
