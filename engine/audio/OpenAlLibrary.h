#pragma once
// OpenAL is loaded when the sound device first opens, not with the program: a window's first
// frame plays nothing, and mapping and relocating the library was part of every start. In the
// engine the OpenAL functions the audio code calls are these pointers of the same names (found
// before the library's own declarations by the engine's code); LoadOpenAl() sets them, to the
// library's functions where it is linked in (the browser build). Until then they are null, and
// nothing calls them: every call needs the open device's context.
#include <AL/al.h>
#include <AL/alc.h>

namespace engine {

// clang-format off  (one function a line; the formatter has no stable layout for this list)
#define BLASTLAB_OPENAL_FUNCTIONS(X) \
  X(alBufferData)                    \
  X(alDeleteBuffers)                 \
  X(alDeleteSources)                 \
  X(alDistanceModel)                 \
  X(alGenBuffers)                    \
  X(alGenSources)                    \
  X(alGetError)                      \
  X(alGetSourcef)                    \
  X(alGetSourcei)                    \
  X(alListener3f)                    \
  X(alListenerf)                     \
  X(alSource3f)                      \
  X(alSourcePause)                   \
  X(alSourcePlay)                    \
  X(alSourceRewind)                  \
  X(alSourceStop)                    \
  X(alSourcef)                       \
  X(alSourcei)                       \
  X(alcCloseDevice)                  \
  X(alcCreateContext)                \
  X(alcDestroyContext)               \
  X(alcGetCurrentContext)            \
  X(alcGetString)                    \
  X(alcMakeContextCurrent)           \
  X(alcOpenDevice)
// clang-format on

#define BLASTLAB_OPENAL_POINTER(name) extern decltype(&::name) name;
BLASTLAB_OPENAL_FUNCTIONS(BLASTLAB_OPENAL_POINTER)
#undef BLASTLAB_OPENAL_POINTER

// Loads the library and sets the functions, once per process; false, with one log line,
// when it cannot be loaded.
bool LoadOpenAl();

}  // namespace engine
