#include "engine/ui/FontLibrary.h"

#ifdef BLASTLAB_FONT_LIBRARY
#include "engine/core/SharedLibrary.h"
#endif

namespace engine {

#define BLASTLAB_FONT_POINTER(name) decltype(&::name) name = nullptr;
BLASTLAB_FONT_FUNCTIONS(BLASTLAB_FONT_POINTER)
#undef BLASTLAB_FONT_POINTER

bool LoadFontLibrary() {
  static const bool loaded = [] {
#ifdef BLASTLAB_FONT_LIBRARY
    static SharedLibrary* library = new SharedLibrary(BLASTLAB_FONT_LIBRARY, "text");  // kept to the end
    if (!library->opened()) return false;
    bool all = true;
#define BLASTLAB_FONT_BIND(name) all = library->Bind(name, #name) && all;
    BLASTLAB_FONT_FUNCTIONS(BLASTLAB_FONT_BIND)
#undef BLASTLAB_FONT_BIND
    if (!all) {
#define BLASTLAB_FONT_CLEAR(name) name = nullptr;
      BLASTLAB_FONT_FUNCTIONS(BLASTLAB_FONT_CLEAR)
#undef BLASTLAB_FONT_CLEAR
    }
    return all;
#else
#define BLASTLAB_FONT_SET(name) name = &::name;
    BLASTLAB_FONT_FUNCTIONS(BLASTLAB_FONT_SET)
#undef BLASTLAB_FONT_SET
    return true;
#endif
  }();
  return loaded;
}

}  // namespace engine
