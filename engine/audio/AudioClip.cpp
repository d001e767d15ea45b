/*
 * Turns a WAV file, or samples already in memory, into a clip and puts the samples in an OpenAL
 * buffer when the device can take them. Load decodes and converts, then hands over to FromSamples,
 * which checks its arguments, records length and rate, and uploads. The clip does not keep the
 * samples: without a buffer it still has its length, which is what a voice needs to time it in
 * silence. A clip with a buffer is registered with its device, and whichever of the two goes first
 * ends the link through ReleaseBuffer.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Converts whatever SDL read to interleaved 16-bit samples, keeping the rate (OpenAL
// resamples on playback) and folding more than two channels down to stereo.
bool ToPcm16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, int outChannels,
             std::vector<std::int16_t>& out) {
  out.clear();
  if (length == 0) return true;
  SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                               static_cast<Uint8>(outChannels), spec.freq);
  if (!stream) return false;
  // The flush tells the stream no more input is coming; without it the last samples could stay
  // held back and the clip would lose its tail.
  bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    const int bytes = SDL_AudioStreamAvailable(stream);
    out.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    const int got = bytes > 0 ? SDL_AudioStreamGet(stream, out.data(), bytes) : 0;
    ok = got >= 0;
    // The stream may give fewer bytes than were asked for, so the vector is cut to what was really
    // written, and to nothing on failure.
    out.resize(ok ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0);
  }
  SDL_FreeAudioStream(stream);
  return ok;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& wavPath, AudioDevice* device) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(wavPath.c_str(), &spec, &data, &length)) {
    LogError("audio: cannot load clip ", wavPath, ": ", SDL_GetError());
    return nullptr;
  }
  const int channels = spec.channels == 1 ? 1 : 2;
  std::vector<std::int16_t> samples;
  const bool converted = ToPcm16(spec, data, length, channels, samples);
  SDL_FreeWAV(data);
  if (!converted) {
    LogError("audio: cannot convert clip ", wavPath, ": ", SDL_GetError());
    return nullptr;
  }
  return FromSamples(std::filesystem::path(wavPath).stem().string(), samples, channels, spec.freq, device);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<std::int16_t>& samples,
                                                  int channels, int sampleRate, AudioDevice* device) {
  if ((channels != 1 && channels != 2) || sampleRate <= 0) {
    LogError("audio: clip ", name, " has ", channels, " channels at ", sampleRate,
             " Hz; wants 1 or 2 at a positive rate");
    return nullptr;
  }
  // The limit keeps the int arithmetic below in range: 536870911 samples of 2 bytes are 1073741822
  // bytes, which still fits.
  if (samples.size() > static_cast<std::size_t>(INT32_MAX / 4)) {
    LogError("audio: clip ", name, " is too long");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->sampleRate_ = sampleRate;
  // An incomplete last frame is dropped: 5 stereo samples give 2 frames, and the upload then takes
  // 2 * 2 * 2 = 8 bytes.
  clip->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
  if (!device || !device->MakeCurrent() || clip->frames_ == 0) return clip;

  // Clears an error left by an earlier call, so that the check below sees only what alGenBuffers
  // did.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    LogWarning("audio: no buffer for clip ", clip->name_, "; it plays silently");
    return clip;
  }
  const ALsizei bytes = static_cast<ALsizei>(clip->frames_ * channels * static_cast<int>(sizeof(std::int16_t)));
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(), bytes, sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    LogWarning("audio: cannot fill the buffer of clip ", clip->name_, "; it plays silently");
    return clip;
  }
  // Buffer, device and registration are set together and only after the upload worked; the
  // destructor relies on a non-null device_ meaning the clip is attached.
  clip->buffer_ = buffer;
  clip->device_ = device;
  device->Attach(clip.get());
  return clip;
}

AudioClip::~AudioClip() {
  // Detaching comes first because ReleaseBuffer clears device_. If the device closed earlier,
  // device_ is already null and neither step touches it.
  if (device_) device_->Detach(this);
  ReleaseBuffer();
}

void AudioClip::ReleaseBuffer() {
  if (buffer_ != 0 && device_ && device_->MakeCurrent()) {
    ALuint buffer = buffer_;
    alDeleteBuffers(1, &buffer);
  }
  buffer_ = 0;
  device_ = nullptr;
}

}  // namespace engine
