#pragma once
// A sound loaded into memory: 16-bit PCM, mono or stereo, in an OpenAL buffer when the
// device is heard. Length, rate and channels are known with or without a device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;

class AudioClip {
 public:
  // Loads a WAV file of any format SDL reads and converts it to 16-bit mono (a mono file)
  // or stereo (anything else). A missing or unreadable file logs one error line naming it
  // and gives nullptr. `device` may be null or silent: the clip then has no buffer.
  static std::shared_ptr<AudioClip> Load(const std::string& wavPath, AudioDevice* device);

  // A clip from interleaved samples already in memory (generated sounds, tests).
  // channels must be 1 or 2 and sampleRate positive; otherwise logs an error, gives nullptr.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int sampleRate, AudioDevice* device);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name without folder and extension ("thud" for "Sounds/Demo/thud.wav").
  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int frames() const { return frames_; }
  // True when the clip is in an OpenAL buffer and can be heard.
  bool hasBuffer() const { return buffer_ != 0; }

 private:
  friend class AudioDevice;
  friend class AudioVoice;
  AudioClip() = default;
  // Frees the OpenAL buffer while the device is still open.
  void ReleaseBuffer();

  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 0;
  int frames_ = 0;
  AudioDevice* device_ = nullptr;
  unsigned buffer_ = 0;
};

}  // namespace engine
