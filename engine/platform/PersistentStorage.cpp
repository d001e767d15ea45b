#include "engine/platform/PersistentStorage.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// Both halves live in web/storage.js, which mounts the folder before main runs.
std::string PersistentStorage::DataFolder() { return "/data"; }

void PersistentStorage::Persist() {
  EM_ASM({
    if (Module.blastlabPersist) Module.blastlabPersist();
  });
}

#else

std::string PersistentStorage::DataFolder() {
  char* path = SDL_GetPrefPath("BlastLab", "blastlab");
  if (!path) return "blastlab-data";
  std::string dir = path;
  SDL_free(path);
  return dir;
}

void PersistentStorage::Persist() {}

#endif

}  // namespace engine
