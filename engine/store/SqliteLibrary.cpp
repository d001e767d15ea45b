#include "engine/store/SqliteLibrary.h"

#ifdef BLASTLAB_SQLITE_LIBRARY
#include "engine/core/SharedLibrary.h"
#endif

namespace engine {

#define BLASTLAB_SQLITE_POINTER(name) decltype(&::name) name = nullptr;
BLASTLAB_SQLITE_FUNCTIONS(BLASTLAB_SQLITE_POINTER)
#undef BLASTLAB_SQLITE_POINTER

bool LoadSqlite() {
  static const bool loaded = [] {
#ifdef BLASTLAB_SQLITE_LIBRARY
    static SharedLibrary* library = new SharedLibrary(BLASTLAB_SQLITE_LIBRARY, "store");  // kept to the end
    if (!library->opened()) return false;
    bool all = true;
#define BLASTLAB_SQLITE_BIND(name) all = library->Bind(name, #name) && all;
    BLASTLAB_SQLITE_FUNCTIONS(BLASTLAB_SQLITE_BIND)
#undef BLASTLAB_SQLITE_BIND
    if (!all) {
#define BLASTLAB_SQLITE_CLEAR(name) name = nullptr;
      BLASTLAB_SQLITE_FUNCTIONS(BLASTLAB_SQLITE_CLEAR)
#undef BLASTLAB_SQLITE_CLEAR
    }
    return all;
#else
#define BLASTLAB_SQLITE_SET(name) name = &::name;
    BLASTLAB_SQLITE_FUNCTIONS(BLASTLAB_SQLITE_SET)
#undef BLASTLAB_SQLITE_SET
    return true;
#endif
  }();
  return loaded;
}

}  // namespace engine
