#pragma once
// A component that plays a clip through its own voice.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioVoice;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  bool isPlaying() const;
  float time() const;
  void SetMute(bool m);
  void SetVolume(float v);
  void SetPitch(float p);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  std::unique_ptr<AudioVoice> voice_;
};

}  // namespace engine
