#pragma once
// Files that come after the game has started. In the browser the first frame needs only the
// boot scene and its glow; the page fetches every other file once that frame is out. On the desktop every file is on disk from the start.
namespace engine {

class LateFiles {
 public:
  // True once every file is in place (always on the desktop).
  static bool Arrived();
};

}  // namespace engine
