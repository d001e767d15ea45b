#include "engine/platform/LateFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// web/late-files.js sets the flag when the second package's files are in the file system.
bool LateFiles::Arrived() {
  return EM_ASM_INT({ return Module.blastlabLateFilesArrived ? 1 : 0; }) != 0;
}

#else

bool LateFiles::Arrived() { return true; }

#endif

}  // namespace engine
