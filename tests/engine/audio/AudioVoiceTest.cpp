/*
 * Checks a single voice: play, pause, resume, stop, looping, pitch, volume and clip changes. A
 * voice has two ways to keep time. On a silent device, or with a clip that has no buffer,
 * AudioDevice::Update moves its position, so those tests step the clock by hand; otherwise an
 * OpenAL source plays in real time. A voice may also outlive its device, after which it is stopped
 * but still takes calls.
 */
#include "engine/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

// OpenAL Soft's null driver unless the runner chose one: the heard path is exercised
// without sound hardware, and nothing comes out of a developer's speakers.
[[maybe_unused]] const bool kNullDriver = ::setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Silence of the given length: the voice only cares about its length.
std::shared_ptr<AudioClip> Tone(float seconds, AudioDevice* device, int rate = 1000) {
  // Rounded, so a product that falls just below a whole number does not lose a frame.
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  return AudioClip::FromSamples("tone", std::vector<std::int16_t>(frames, 0), 1, rate, device);
}

// Without a device a voice runs on the game's clock: AudioDevice::Update moves it.
class SilentVoiceTest : public ::testing::Test {
 protected:
  // The half step keeps rounding errors in t from adding or dropping an update: 0.4 s in steps of
  // 0.05 is eight updates, since the ninth would need 0.425 to be below 0.4.
  void Run(float seconds, float step = 0.05f) {
    for (float t = 0; t + step / 2 < seconds; t += step) device.Update(step);
  }
  // Declared first, so it is built before the voice and clip that use it and destroyed after them.
  AudioDevice device{AudioDevice::Backend::Silent};
  AudioVoice voice{device};
  std::shared_ptr<AudioClip> halfSecond = Tone(0.5f, &device);
};

TEST_F(SilentVoiceTest, PlaysForTheClipLengthThenStops) {
  voice.SetClip(halfSecond);
  EXPECT_FALSE(voice.isPlaying());
  voice.Play();
  EXPECT_TRUE(voice.isPlaying());
  Run(0.4f);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_NEAR(voice.time(), 0.4f, 1e-4f);
  // 0.55 s in all, past the clip's 0.5 s. A voice that ends by itself goes back to position 0.
  Run(0.15f);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
}

TEST_F(SilentVoiceTest, PitchChangesHowLongTheClipLasts) {
  const struct {
    float pitch;
    float heardFor;
  } cases[] = {{2.0f, 0.25f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
  // A clip is heard for its length divided by the pitch, so 0.5 s at pitch 2 lasts 0.25 s. Each
  // case looks 0.05 s before and after that end.
  voice.SetClip(halfSecond);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    voice.SetPitch(c.pitch);
    voice.Play();
    Run(c.heardFor - 0.05f);
    EXPECT_TRUE(voice.isPlaying());
    Run(0.1f);
    EXPECT_FALSE(voice.isPlaying());
  }
}

TEST_F(SilentVoiceTest, LoopingVoiceWrapsAroundUntilStopped) {
  voice.SetClip(halfSecond);
  voice.SetLoop(true);
  voice.Play();
  // Two full passes of 0.5 s and 0.2 s of the third. Without the loop 0.3 s remain, so the next
  // 0.35 s end it.
  Run(1.2f);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_NEAR(voice.time(), 0.2f, 1e-3f);
  voice.SetLoop(false);  // ends at the end of the current pass
  Run(0.35f);
  EXPECT_FALSE(voice.isPlaying());

  voice.SetLoop(true);
  voice.Play();
  Run(0.1f);
  voice.Stop();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
  Run(1.0f);
  EXPECT_FALSE(voice.isPlaying());
}

TEST_F(SilentVoiceTest, PauseHoldsThePositionAndResumeGoesOn) {
  voice.SetClip(halfSecond);
  voice.Play();
  Run(0.2f);
  voice.Pause();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(voice.isPaused());
  // A paused voice ignores the clock: it is still at 0.2 s after a whole second, and then needs
  // 0.3 s more to end.
  Run(1.0f);
  EXPECT_NEAR(voice.time(), 0.2f, 1e-4f);
  voice.Resume();
  EXPECT_TRUE(voice.isPlaying());
  Run(0.25f);
  EXPECT_TRUE(voice.isPlaying());
  Run(0.1f);
  EXPECT_FALSE(voice.isPlaying());

  // Resume only continues a paused voice; Play starts over even from a pause.
  voice.Resume();
  EXPECT_FALSE(voice.isPlaying());
  voice.Play();
  Run(0.3f);
  voice.Pause();
  voice.Play();
  EXPECT_EQ(voice.time(), 0.0f);
  EXPECT_TRUE(voice.isPlaying());
}

TEST_F(SilentVoiceTest, MutedVoiceKeepsPlayingAndKeepsItsVolume) {
  voice.SetClip(halfSecond);
  voice.SetVolume(0.6f);
  voice.SetMute(true);
  voice.Play();
  Run(0.3f);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_TRUE(voice.mute());
  EXPECT_FLOAT_EQ(voice.volume(), 0.6f);
  voice.SetMute(false);
  EXPECT_FLOAT_EQ(voice.volume(), 0.6f);
}

TEST_F(SilentVoiceTest, VolumeAndPitchStayInRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float given;
    float volume;  // previous value 0.5
    float pitch;   // previous value 1.5
  } cases[] = {
      {0.25f, 0.25f, 0.25f},
      {1.0f, 1.0f, 1.0f},
      {1.7f, 1.0f, 1.7f},
      {-0.5f, 0.0f, 0.0f},
      {40.0f, 1.0f, AudioVoice::kMaxPitch},
      {nan, 0.5f, 1.5f},
      {inf, 0.5f, 1.5f},
  };
  // Both values are set again before each case, because NaN and infinity must leave the previous
  // one in place. Finite values are clamped, volume to 0 to 1 and pitch to 0 to kMaxPitch, so 1.7
  // becomes volume 1 but stays pitch 1.7.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    voice.SetVolume(0.5f);
    voice.SetPitch(1.5f);
    voice.SetVolume(c.given);
    voice.SetPitch(c.given);
    EXPECT_FLOAT_EQ(voice.volume(), c.volume);
    EXPECT_FLOAT_EQ(voice.pitch(), c.pitch);
  }
}

TEST_F(SilentVoiceTest, NothingPlaysWithoutAClipAndANewClipStopsTheOldOne) {
  voice.Play();
  EXPECT_FALSE(voice.isPlaying());
  voice.SetClip(halfSecond);
  voice.Play();
  Run(0.1f);
  voice.SetClip(halfSecond);  // the same clip: keeps playing
  EXPECT_TRUE(voice.isPlaying());
  voice.SetClip(Tone(2.0f, &device));
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
  voice.SetClip(nullptr);
  voice.Play();
  EXPECT_FALSE(voice.isPlaying());
}

// A loop of length zero has nowhere to wrap to, so the voice must stop even though looping is on.
TEST_F(SilentVoiceTest, ClipOfLengthZeroEndsOnTheNextUpdateEvenLooping) {
  voice.SetClip(AudioClip::FromSamples("none", {}, 1, 44100, &device));
  voice.SetLoop(true);
  voice.Play();
  device.Update(0.016f);
  EXPECT_FALSE(voice.isPlaying());
}

// A zero, negative or NaN step is ignored; a NaN added to the position would stay there for good.
TEST_F(SilentVoiceTest, OddFrameTimesDoNotMoveTheClock) {
  voice.SetClip(halfSecond);
  voice.Play();
  for (float dt : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) device.Update(dt);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
}

TEST(AudioVoiceLifetimeTest, VoiceOutlivingItsDeviceStopsAndStaysUsable) {
  auto device = std::make_unique<AudioDevice>();
  AudioVoice voice(*device);
  voice.SetClip(Tone(5.0f, device.get()));
  voice.SetLoop(true);
  voice.Play();
  // The voice is looping, so it could not have ended by itself; closing the device is what stops
  // it.
  device.reset();
  EXPECT_FALSE(voice.isPlaying());
  voice.SetVolume(0.3f);
  voice.Play();
  EXPECT_FLOAT_EQ(voice.volume(), 0.3f);
}

// With a heard device (OpenAL Soft's null driver in the test environment counts) the same
// calls go to a real OpenAL source.
class HeardVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so the tests below can count on a heard
    // device.
    if (!device.available()) GTEST_SKIP() << "no OpenAL device";
  }
  AudioDevice device;
};

TEST_F(HeardVoiceTest, SourceFollowsPlayPauseResumeStop) {
  AudioVoice voice(device);
  voice.SetClip(Tone(5.0f, &device, 44100));
  // Makes sure the clip plays through a source; without a buffer the voice would run on the game's
  // clock. Its 5 s are long enough not to end between the calls.
  ASSERT_TRUE(voice.clip()->hasBuffer());
  voice.SetVolume(0.4f);
  voice.SetPitch(1.25f);
  voice.SetMute(true);
  voice.Play();
  EXPECT_TRUE(voice.isPlaying());
  voice.Pause();
  EXPECT_TRUE(voice.isPaused());
  EXPECT_FALSE(voice.isPlaying());
  voice.Resume();
  EXPECT_TRUE(voice.isPlaying());
  voice.Stop();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_FALSE(voice.isPaused());
  EXPECT_EQ(voice.time(), 0.0f);
  EXPECT_FLOAT_EQ(voice.volume(), 0.4f);
  EXPECT_FLOAT_EQ(voice.pitch(), 1.25f);
  EXPECT_TRUE(voice.mute());
}

TEST_F(HeardVoiceTest, ShortClipEndsOnItsOwn) {
  AudioVoice voice(device);
  voice.SetClip(Tone(0.05f, &device, 44100));
  voice.Play();
  // Real time passes here and Update is never called. The deadline turns a source that never ends
  // into a failure instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (voice.isPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(voice.isPlaying());
}

TEST_F(HeardVoiceTest, ClipWithoutABufferRunsOnTheGameClock) {
  AudioVoice voice(device);
  // Made without a device, so it has no buffer although this device is heard.
  voice.SetClip(Tone(0.5f, nullptr));
  ASSERT_FALSE(voice.clip()->hasBuffer());
  voice.Play();
  device.Update(0.4f);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_NEAR(voice.time(), 0.4f, 1e-4f);
  device.Update(0.2f);
  EXPECT_FALSE(voice.isPlaying());
}

}  // namespace
}  // namespace engine
