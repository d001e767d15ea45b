/*
 * Checks the audio device by itself: whether it says it is silent, how long its one-shot sounds
 * last, and what closing it does to voices and clips still in use. On the silent backend time
 * passes only through Update, so the tests set the clock themselves.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// OpenAL Soft's null driver unless the runner chose one, so the heard path runs anywhere.
[[maybe_unused]] const bool kNullDriver = ::setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// At 1000 Hz a frame is a millisecond, so 0.5 s becomes 500 zero samples.
std::shared_ptr<AudioClip> Silence(float seconds, AudioDevice* device) {
  return AudioClip::FromSamples("hush", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)), 1, 1000,
                                device);
}

TEST(AudioDeviceTest, SilentBackendSaysSoOnceAndOpensNothing) {
  log().ClearLines();
  AudioDevice device(AudioDevice::Backend::Silent);
  EXPECT_FALSE(device.available());
  EXPECT_EQ(log().Count("audio: no device, sounds are silent", LogLevel::Info), 1);
  EXPECT_EQ(log().Lines().size(), 1u);
}

TEST(AudioDeviceTest, DefaultBackendIsHeardOrSaysItIsSilent) {
  log().ClearLines();
  AudioDevice device;
  EXPECT_EQ(log().Count("audio: no device, sounds are silent"), device.available() ? 0 : 1);
}

// At pitch 2 the second sound lasts 0.25 s, so it is gone after 0.3 s while the first, at 0.5 s,
// goes on until the second update. A null clip adds no one-shot.
TEST(AudioDeviceTest, OneShotsLastTheirClipLengthAtTheirPitch) {
  AudioDevice device(AudioDevice::Backend::Silent);
  device.PlayOneShot(Silence(0.5f, &device));
  device.PlayOneShot(Silence(0.5f, &device), 0.2f, 2.0f);
  device.PlayOneShot(nullptr);
  EXPECT_EQ(device.oneShotCount(), 2);
  device.Update(0.3f);
  EXPECT_EQ(device.oneShotCount(), 1);
  device.Update(0.3f);
  EXPECT_EQ(device.oneShotCount(), 0);
}

TEST(AudioDeviceTest, ClosingReleasesEveryVoiceAndClip) {
  for (auto backend : {AudioDevice::Backend::Default, AudioDevice::Backend::Silent}) {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<AudioVoice> voice;
    {
      AudioDevice device(backend);
      clip = Silence(3.0f, &device);
      voice = std::make_unique<AudioVoice>(device);
      voice->SetClip(clip);
      voice->Play();
      device.PlayOneShot(clip);
      EXPECT_TRUE(voice->isPlaying());
    }
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FALSE(clip->hasBuffer());
    // The device is already gone here, so both destructors must manage without it.
    voice.reset();
    clip.reset();
  }
}

}  // namespace
}  // namespace engine
