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

// A library's function list (an X-macro naming each function, as in FontLibrary.h) becomes
// pointers of the same names in the engine, and `bool Load()` sets them once:
// BLASTLAB_OPENED_LIBRARY opens `file` and binds every function, leaving none set when one is
// missing (the caller goes on without the library); BLASTLAB_LINKED_LIBRARY points them at the
// functions linked with the program (the browser build).
#define BLASTLAB_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define BLASTLAB_LIBRARY_BIND(name) all = library->Bind(name, #name) && all;
#define BLASTLAB_LIBRARY_CLEAR(name) name = nullptr;
#define BLASTLAB_LIBRARY_LINK(name) name = &::name;

#define BLASTLAB_OPENED_LIBRARY(Load, LIST, file, what)                                    \
  LIST(BLASTLAB_LIBRARY_POINTER)                                                           \
  bool Load() {                                                                            \
    static const bool loaded = [] {                                                        \
      static SharedLibrary* library = new SharedLibrary(file, what); /* kept to the end */ \
      if (!library->opened()) return false;                                                \
      bool all = true;                                                                     \
      LIST(BLASTLAB_LIBRARY_BIND)                                                          \
      if (!all) {                                                                          \
        LIST(BLASTLAB_LIBRARY_CLEAR)                                                       \
      }                                                                                    \
      return all;                                                                          \
    }();                                                                                   \
    return loaded;                                                                         \
  }

#define BLASTLAB_LINKED_LIBRARY(Load, LIST) \
  LIST(BLASTLAB_LIBRARY_POINTER)            \
  bool Load() {                             \
    static const bool loaded = [] {         \
      LIST(BLASTLAB_LIBRARY_LINK)           \
      return true;                          \
    }();                                    \
    return loaded;                          \
  }
