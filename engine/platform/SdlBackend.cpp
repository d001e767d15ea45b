/*
 * Opens the window and its renderer, turns SDL's event queue into pointer and back-button calls on
 * Input, and measures the time between frames. PollEvents drains the queue through HandleEvent,
 * which converts mouse and finger positions to output pixels with a bottom-left origin. Going to
 * the background is only remembered in a flag until TakeBackgroundedEvent collects it. A failed
 * start leaves the later pointers null, and the methods check for that.
 */
#include "engine/platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

SdlBackend::SdlBackend(glm::ivec2 windowSize, const std::string& title) {
  // A touch must not arrive again as a mouse click, nor a click as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The phone's back button comes to the game as a key instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError("window: cannot start SDL video: ", SDL_GetError());
    return;
  }
  // Set only once the subsystem has started, so the destructor gives back exactly what was taken.
  // It stays true when the window or renderer fails afterwards; PollEvents then still works while
  // ok() is false.
  initialized_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) LogError("window: PNG support unavailable: ", IMG_GetError());
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize.x, windowSize.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    LogError("window: cannot open: ", SDL_GetError());
    return;
  }
  // With vsync, Present waits for the display's refresh and so paces the frames; the software
  // fallback below does not ask for that wait.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    LogWarning("window: no accelerated renderer (", SDL_GetError(), "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) LogError("window: cannot create a renderer: ", SDL_GetError());
}

SdlBackend::~SdlBackend() {
  // Reverse order of creation: the renderer belongs to the window, and both need the video
  // subsystem still running.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlBackend::screenSize() const {
  int w = 0, h = 0;
  // Falls back to the window's own size when the renderer is absent or reports an empty output,
  // and to 0 x 0 when there is no window either.
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) return {w, h};
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// For a 960 x 540 window with a 1920 x 1080 output both scales are 2, so the window point (100,
// 50) becomes (200, 1080 - 100) = (200, 980). A window side of zero gets scale 1 and no clamping,
// which avoids dividing by zero.
glm::vec2 SdlBackend::WindowToScreen(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 outputSize) {
  const float sx = windowSize.x > 0 ? float(outputSize.x) / float(windowSize.x) : 1;
  const float sy = windowSize.y > 0 ? float(outputSize.y) / float(windowSize.y) : 1;
  // While a button is held the mouse is captured and can report points outside the window;
  // those are taken at the nearest point inside it.
  if (windowSize.x > 0) window.x = std::clamp(window.x, 0.0f, float(windowSize.x));
  if (windowSize.y > 0) window.y = std::clamp(window.y, 0.0f, float(windowSize.y));
  return {window.x * sx, float(outputSize.y) - window.y * sy};
}

// The window can be resized at any moment, so both sizes are read afresh for each event.
glm::vec2 SdlBackend::FromWindow(int x, int y) const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return WindowToScreen({float(x), float(y)}, {w, h}, screenSize());
}

// SDL reports fingers as fractions of the window from the top left, so the window size is not
// needed: (0.25, 0.25) on a 1920 x 1080 output gives (480, 810).
glm::vec2 SdlBackend::FromFinger(float x, float y) const {
  const glm::ivec2 out = screenSize();
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  return {x * float(out.x), (1 - y) * float(out.y)};
}

bool SdlBackend::HandleEvent(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_APP_WILLENTERBACKGROUND:
    // Both events set the same flag, so the pair counts as one if it arrives before the flag is
    // taken.
    case SDL_APP_DIDENTERBACKGROUND: backgrounded_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes from touches are dropped here as well as by the hint, or one
      // tap would press twice.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input.PointerDown(FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input.PointerUp(FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(FromWindow(e.motion.x, e.motion.y));
      break;
    // Repeats of a held key are skipped, so one press gives one BackPressed.
    case SDL_KEYDOWN:
      // Escape on the desktop; the phone's back button arrives as AC_BACK.
      if (!e.key.repeat &&
          (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        input.BackPressed();
      break;
    case SDL_FINGERDOWN:
      // Only the first finger plays; others are ignored until it lifts.
      if (!fingerDown_) {
        fingerDown_ = true;
        touchId_ = e.tfinger.touchId;
        fingerId_ = e.tfinger.fingerId;
        input.PointerDown(FromFinger(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.touchId == touchId_ && e.tfinger.fingerId == fingerId_)
        input.PointerMove(FromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      // The lift must match both device and finger, as finger ids are only distinct within one
      // touch device. A second finger already resting on the screen does not take over afterwards,
      // because its press was ignored; the next new press does.
      if (fingerDown_ && e.tfinger.touchId == touchId_ && e.tfinger.fingerId == fingerId_) {
        fingerDown_ = false;
        input.PointerUp(FromFinger(e.tfinger.x, e.tfinger.y));
      }
      break;
    default: break;
  }
  return true;
}

bool SdlBackend::PollEvents(Input& input) {
  if (!initialized_) return false;
  bool running = true;
  SDL_Event e;
  // A quit request does not stop the draining, so events queued behind it still reach input in
  // this frame.
  while (SDL_PollEvent(&e))
    if (!HandleEvent(e, input)) running = false;
  return running;
}

float SdlBackend::FrameSeconds() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  float seconds = 1.0f / 60.0f;
  // The ticks are subtracted as integers and divided in double, since a large counter held in a
  // float would lose the small steps between frames. At 10,000,000 ticks a second, 160,000 ticks
  // give 0.016 s; a stall of 3 s is cut to 0.1 below.
  if (lastCounter_ != 0 && freq > 0 && now >= lastCounter_) seconds = float(double(now - lastCounter_) / double(freq));
  lastCounter_ = now;
  return std::clamp(seconds, 0.0f, kMaxFrameSeconds);
}

void SdlBackend::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlBackend::TakeBackgroundedEvent() {
  const bool was = backgrounded_;
  backgrounded_ = false;
  return was;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  const glm::ivec2 size = screenSize();
  // The surface has the same pixel format as the read-back below, and its pitch tells SDL how far
  // apart the rows are.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    LogError("screenshot: ", SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) LogError("screenshot: cannot read the frame: ", SDL_GetError());
  if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
    LogError("screenshot: cannot write ", path, ": ", IMG_GetError());
    ok = false;
  }
  // Reached after a failed read or write too, so the surface is released on every path that
  // created it.
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
