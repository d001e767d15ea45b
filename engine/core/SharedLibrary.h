#pragma once
// A shared library opened while the game runs, for the libraries only some runs use (the font,
// sound and save libraries): linked with the program, each was mapped and relocated at every
// start, before the first frame, whether it was used or not. Opened once, never closed.
#include <cstring>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `file` (a name the system's loader looks up, e.g. "libopenal.so.1"); `what` names
  // it in the log line written when it cannot be opened or lacks a function.
  SharedLibrary(std::string file, std::string what);
  bool opened() const { return handle_ != nullptr; }

  // Points `function` at the library's function `name`; false, logged, when it has none.
  template <class F>
  bool Bind(F& function, const char* name) {
    void* found = Find(name);
    std::memcpy(&function, &found, sizeof function);
    return found != nullptr;
  }

 private:
  void* Find(const char* name);

  void* handle_ = nullptr;
  std::string file_, what_;
};

}  // namespace engine
