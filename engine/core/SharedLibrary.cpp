#include "engine/core/SharedLibrary.h"

// The browser build links every library into the program and opens none while it runs.
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(std::string file, std::string what) : file_(std::move(file)), what_(std::move(what)) {
  handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    LogError(what_, ": cannot load ", file_, ": ", why ? why : "unknown reason");
  }
}

void* SharedLibrary::Find(const char* name) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, name);
  if (!found) LogError(what_, ": ", file_, " has no ", name);
  return found;
}

}  // namespace engine

#endif
