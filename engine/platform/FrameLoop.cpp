#include "engine/platform/FrameLoop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<int()> finished;
  bool firstFrameShown = false;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (!loop->frame()) {
    emscripten_cancel_main_loop();
    loop->finished();
    delete loop;
    return;
  }
  if (!loop->firstFrameShown) {
    loop->firstFrameShown = true;
    // The page takes its loading notice down and notes the time of the first frame.
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

}  // namespace

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finished) {
  auto* loop = new BrowserLoop{std::move(frame), std::move(finished)};
  // 0 frames per second: the browser's own refresh. Not simulating an endless loop lets
  // main return, so nothing of the game may live on its stack.
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, false);
  return 0;
}

#else

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finished) {
  while (frame()) {
  }
  return finished();
}

#endif

}  // namespace engine
