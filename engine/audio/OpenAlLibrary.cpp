/*
 * Defines LoadOpenAl in one of two ways: opening the library named at build time, or using one
 * linked in.
 */
#include "engine/audio/OpenAlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

#ifdef BLASTLAB_OPENAL_LIBRARY
BLASTLAB_OPENED_LIBRARY(LoadOpenAl, BLASTLAB_OPENAL_FUNCTIONS, BLASTLAB_OPENAL_LIBRARY, "audio")
#else
BLASTLAB_LINKED_LIBRARY(LoadOpenAl, BLASTLAB_OPENAL_FUNCTIONS)
#endif

}  // namespace engine
