#include "engine/audio/OpenAlLibrary.h"

#ifdef BLASTLAB_OPENAL_LIBRARY
#include "engine/core/SharedLibrary.h"
#endif

namespace engine {

#define BLASTLAB_OPENAL_POINTER(name) decltype(&::name) name = nullptr;
BLASTLAB_OPENAL_FUNCTIONS(BLASTLAB_OPENAL_POINTER)
#undef BLASTLAB_OPENAL_POINTER

bool LoadOpenAl() {
  static const bool loaded = [] {
#ifdef BLASTLAB_OPENAL_LIBRARY
    static SharedLibrary* library = new SharedLibrary(BLASTLAB_OPENAL_LIBRARY, "audio");  // kept to the end
    if (!library->opened()) return false;
    bool all = true;
#define BLASTLAB_OPENAL_BIND(name) all = library->Bind(name, #name) && all;
    BLASTLAB_OPENAL_FUNCTIONS(BLASTLAB_OPENAL_BIND)
#undef BLASTLAB_OPENAL_BIND
    if (!all) {
#define BLASTLAB_OPENAL_CLEAR(name) name = nullptr;
      BLASTLAB_OPENAL_FUNCTIONS(BLASTLAB_OPENAL_CLEAR)
#undef BLASTLAB_OPENAL_CLEAR
    }
    return all;
#else
#define BLASTLAB_OPENAL_SET(name) name = &::name;
    BLASTLAB_OPENAL_FUNCTIONS(BLASTLAB_OPENAL_SET)
#undef BLASTLAB_OPENAL_SET
    return true;
#endif
  }();
  return loaded;
}

}  // namespace engine
