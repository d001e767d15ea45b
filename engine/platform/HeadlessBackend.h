#pragma once
// The same frame without a window or sound device, with a fixed frame time chosen by the
// caller. When drawing is asked for, it draws into an offscreen surface that can be saved.
#include <memory>

#include "engine/platform/Backend.h"

struct SDL_Surface;

namespace engine {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(float frameSeconds = 1.0f / 60.0f, glm::ivec2 size = {960, 540}, bool draw = false);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  bool PollEvents(Input&) override { return true; }
  float FrameSeconds() override { return frameSeconds_; }
  SDL_Renderer* renderer() override { return renderer_; }
  glm::ivec2 screenSize() const override { return size_; }
  void Present() override;
  bool wantsAudio() const override { return false; }
  bool headless() const override { return true; }
  bool SaveScreenshot(const std::string& path) override;
  void SetFrameSeconds(float s) { frameSeconds_ = s; }
  // A run that saves one picture need not draw the frames before it.
  void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
  bool drawsEveryFrame() const override { return drawEveryFrame_; }

  // What was drawn (RGBA32, top-left origin), with every queued draw done; null when not drawing.
  SDL_Surface* surface();

 private:
  float frameSeconds_;
  glm::ivec2 size_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool drawEveryFrame_ = true;
};

}  // namespace engine
