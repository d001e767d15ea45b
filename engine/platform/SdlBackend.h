#pragma once
// The desktop (and phone) frame: a resizable landscape window with a vsync renderer, mouse
// and touch as touch 0, quitting and going to the background.
#include <cstdint>
#include <string>

#include "engine/platform/Backend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlBackend : public Backend {
 public:
  static constexpr glm::ivec2 kDefaultWindowSize{960, 540};
  static constexpr float kMaxFrameSeconds = 0.1f;

  explicit SdlBackend(glm::ivec2 windowSize = kDefaultWindowSize, const std::string& title = "Blast Lab");
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False when SDL, the window or every renderer failed (logged).
  bool ok() const { return renderer_ != nullptr; }

  bool PollEvents(Input& input) override;
  // Real seconds since the previous call (the first call: one 60th), at most 0.1 s so a
  // stall does not throw everything forward.
  float FrameSeconds() override;
  SDL_Renderer* renderer() override { return renderer_; }
  // The renderer's output in pixels (larger than the window on high-density screens).
  glm::ivec2 screenSize() const override;
  void Present() override;
  bool wantsAudio() const override { return true; }
  bool headless() const override { return false; }
  // Reads back the current frame; call it before Present for a frame just drawn.
  bool SaveScreenshot(const std::string& path) override;
  bool TakeBackgroundedEvent() override;

  SDL_Window* window() const { return window_; }
  // Feeds one event to input; false for a quit request.
  bool HandleEvent(const SDL_Event& event, Input& input);
  // A window point (top-left origin, window units) as an output pixel with the origin at
  // the bottom left, which is how input reads the screen; a point outside the window is
  // taken at the nearest point inside it.
  static glm::vec2 WindowToScreen(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 outputSize);

 private:
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromFinger(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool initialized_ = false;
  bool backgrounded_ = false;
  bool fingerDown_ = false;
  std::int64_t touchId_ = 0;
  std::int64_t fingerId_ = 0;
  std::uint64_t lastCounter_ = 0;
};

}  // namespace engine
