#pragma once
// Who drives the frames. On the desktop the program loops until a frame says stop; in the
// browser the page's animation frame calls each frame, because a page that loops itself
// never draws.
#include <functional>

namespace engine {

class FrameLoop {
 public:
  // Calls `frame` once per display refresh until it returns false, then `finished`, whose
  // value is the program's exit status. On the desktop Run returns that status; in the
  // browser it returns at once to the page and the loop goes on from there.
  static int Run(std::function<bool()> frame, std::function<int()> finished);
};

}  // namespace engine
