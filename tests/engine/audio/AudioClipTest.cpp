/*
 * Checks how audio clips are made from wave files or raw samples and who owns their playback
 * buffer. WriteWav puts a file of a known format into a directory made for the test, and
 * AudioClip::Load reads it back as 16-bit mono or stereo. Without a device a clip has its length
 * and rate but no buffer; with one it has a buffer when the device is available and there are
 * frames to play. Failed loads give null and one error. The last test lets a clip outlive its
 * device, which takes the buffer away but not the length.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// OpenAL Soft's null driver unless the runner chose one, so buffers are made anywhere.
[[maybe_unused]] const bool kNullDriver = ::setenv("ALSOFT_DRIVERS", "null", 0) == 0;

enum class Encoding { U8, S16, F32 };

// A minimal RIFF/WAVE writer, so the tests control the exact format SDL has to read.
void WriteWav(const fs::path& path, Encoding encoding, int channels, int rate, int frames) {
  // The sizes in the header follow from this. For 16-bit stereo at 22050 Hz a frame is 4 bytes and
  // a second 88200.
  const int bytesPerSample = encoding == Encoding::U8 ? 1 : encoding == Encoding::S16 ? 2 : 4;
  // WAVE format tags: 1 is integer PCM, 3 is IEEE float.
  const std::uint16_t formatTag = encoding == Encoding::F32 ? 3 : 1;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes of tag and size, so of the 44-byte header 36 count.
  // 100 frames of 16-bit mono give 200 data bytes, a size of 236 and a file of 244 bytes.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(formatTag);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * bytesPerSample));
  u16(static_cast<std::uint16_t>(channels * bytesPerSample));
  u16(static_cast<std::uint16_t>(bytesPerSample * 8));
  out.write("data", 4);
  u32(dataBytes);
  for (int i = 0; i < frames * channels; ++i) {
    const float v = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    if (encoding == Encoding::U8) {
      // 8-bit samples are unsigned around 128, so this wave runs from 64 to 191; 16-bit samples
      // are signed around 0.
      out.put(static_cast<char>(static_cast<std::uint8_t>(128 + v * 127)));
    } else if (encoding == Encoding::S16) {
      u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
    } else {
      out.write(reinterpret_cast<const char*>(&v), 4);
    }
  }
}

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("blastlab-clip-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // The log is shared by the tests of this process, and some of them count its lines.
    log().ClearLines();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

struct FormatCase {
  const char* label;
  Encoding encoding;
  int channels;
  int rate;
  int frames;
  int expectedChannels;
};

TEST_F(AudioClipTest, ReadsEveryFormatAsSixteenBitMonoOrStereoKeepingLengthAndRate) {
  const FormatCase cases[] = {
      {"u8 mono 8 kHz", Encoding::U8, 1, 8000, 4000, 1},
      {"s16 mono 44.1 kHz", Encoding::S16, 1, 44100, 22050, 1},
      {"s16 stereo 22.05 kHz", Encoding::S16, 2, 22050, 33075, 2},
      {"f32 stereo 48 kHz", Encoding::F32, 2, 48000, 12000, 2},
      {"s16 5.1 folded to stereo", Encoding::S16, 6, 48000, 4800, 2},
  };
  // Each case overwrites tone.wav, so Load has to read the file anew every time. Frame count and
  // rate survive the conversion: 33075 frames at 22050 Hz stay 1.5 s. Only the six-channel file
  // changes its channel count.
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path path = dir_ / "tone.wav";
    WriteWav(path, c.encoding, c.channels, c.rate, c.frames);
    auto clip = AudioClip::Load(path.string(), nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), c.expectedChannels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.rate);
    EXPECT_FALSE(clip->hasBuffer());
  }
  EXPECT_EQ(log().Count("audio:", LogLevel::Warning), 0);
}

// Reads sounds from the asset directory set at build time, so they must be built first. The
// tolerance is one sample: 0.2 s at 44100 Hz is 8820 frames, give or take one.
TEST_F(AudioClipTest, BuiltDemoSoundsLoadWithTheirRecipeLengths) {
  const struct {
    const char* file;
    float seconds;
  } cases[] = {{"thud", 0.2f}, {"click", 0.03f}, {"boom", 1.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto clip = AudioClip::Load(std::string(BLASTLAB_DEFAULT_ASSET_DIR) + "/Sounds/Demo/" + c.file + ".wav", nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.file);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), c.seconds, 1.0f / 44100);
  }
}

TEST_F(AudioClipTest, MissingOrBrokenFileLogsOneErrorNamingItAndGivesNull) {
  const fs::path missing = dir_ / "nowhere.wav";
  const fs::path broken = dir_ / "broken.wav";
  const fs::path truncated = dir_ / "truncated.wav";
  std::ofstream(broken) << "this is not a wave file";
  WriteWav(truncated, Encoding::S16, 1, 44100, 100);
  // 20 bytes hold the tags and the format chunk's size, but none of its fields.
  fs::resize_file(truncated, 20);  // cut inside the format chunk
  for (const fs::path& path : {missing, broken, truncated}) {
    SCOPED_TRACE(path.string());
    // Cleared for each path, because the check below counts every line in the log.
    log().ClearLines();
    EXPECT_EQ(AudioClip::Load(path.string(), nullptr), nullptr);
    EXPECT_EQ(log().Lines().size(), 1u);
    EXPECT_EQ(log().Count(path.string(), LogLevel::Error), 1);
  }
}

TEST_F(AudioClipTest, HasABufferExactlyWhenTheDeviceIsHeard) {
  const fs::path path = dir_ / "tone.wav";
  WriteWav(path, Encoding::S16, 1, 44100, 441);
  // The default backend may or may not find a device, so the expectation comes from available()
  // and the test passes on either kind of machine.
  for (auto backend : {AudioDevice::Backend::Default, AudioDevice::Backend::Silent}) {
    AudioDevice device(backend);
    auto clip = AudioClip::Load(path.string(), &device);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->hasBuffer(), device.available());
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
  }
}

// A header with no data is a valid file, so Load gives a clip and not null, but there is nothing
// to put in a buffer even when the device is heard.
TEST_F(AudioClipTest, EmptyWaveIsAClipOfLengthZero) {
  const fs::path path = dir_ / "empty.wav";
  WriteWav(path, Encoding::S16, 2, 44100, 0);
  AudioDevice device;
  auto clip = AudioClip::Load(path.string(), &device);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), 0);
  EXPECT_EQ(clip->length(), 0.0f);
  EXPECT_FALSE(clip->hasBuffer());
}

TEST_F(AudioClipTest, FromSamplesRefusesImpossibleLayouts) {
  const std::vector<std::int16_t> samples(100, 0);
  const struct {
    int channels;
    int rate;
  } bad[] = {{0, 44100}, {3, 44100}, {-1, 44100}, {1, 0}, {2, -8000}};
  for (const auto& c : bad) {
    SCOPED_TRACE(::testing::Message() << c.channels << " channels at " << c.rate);
    log().ClearLines();
    EXPECT_EQ(AudioClip::FromSamples("odd", samples, c.channels, c.rate, nullptr), nullptr);
    EXPECT_EQ(log().Count("odd", LogLevel::Error), 1);
  }
  // Samples are counted across both channels: 100 of them in stereo are 50 frames, or 0.05 s at
  // 1000 Hz.
  auto stereo = AudioClip::FromSamples("pair", samples, 2, 1000, nullptr);
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->frames(), 50);
  EXPECT_FLOAT_EQ(stereo->length(), 0.05f);
}

TEST_F(AudioClipTest, ClipOutlivingItsDeviceLosesItsBufferSafely) {
  // Declared outside the block so that the device goes first.
  std::shared_ptr<AudioClip> clip;
  {
    AudioDevice device;
    clip = AudioClip::FromSamples("late", std::vector<std::int16_t>(4410, 0), 1, 44100, &device);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->hasBuffer(), device.available());
  }
  EXPECT_FALSE(clip->hasBuffer());
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  // Buffer names restart with each device: the stale clip must not free the new one's.
  AudioDevice next;
  auto fresh = AudioClip::FromSamples("fresh", std::vector<std::int16_t>(44100, 0), 1, 44100, &next);
  clip.reset();
  AudioVoice voice(next);
  // Playing the fresh clip after the stale one is gone shows that its buffer is still there.
  voice.SetClip(fresh);
  voice.Play();
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_EQ(fresh->hasBuffer(), next.available());
}

}  // namespace
}  // namespace engine
