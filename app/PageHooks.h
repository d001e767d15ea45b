#pragma once
// What the browser page may ask of the running game: the run report (as --report writes
// it, for the page's tests and bug reports) and where a world point is on the canvas.
// Nothing on the desktop.
#include <cstddef>

namespace engine {
class Engine;
}

namespace app {

// The engine and the frame count must outlive the page, which they do in the browser.
void InstallPageHooks(engine::Engine& game, const long& frames, std::size_t firstLogLine);

}  // namespace app
