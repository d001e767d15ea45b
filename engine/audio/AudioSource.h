#pragma once
// A component that plays a clip through its own voice.
#include <cstdint>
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
  // The fields as last passed to the voice: a frame in which none changed passes nothing.
  struct Applied {
    std::uint32_t volume, pitch;
    bool mute, loop;
    bool operator==(const Applied&) const = default;
  };
  Applied Fields() const;
  std::unique_ptr<AudioVoice> voice_;
  Applied applied_{};
};

}  // namespace engine
