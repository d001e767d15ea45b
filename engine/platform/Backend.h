#pragma once
// What the engine needs of the platform: events, the frame's real time, somewhere to draw.
#include <string>

#include <glm/vec2.hpp>

struct SDL_Renderer;

namespace engine {

class Input;

class Backend {
 public:
  virtual ~Backend() = default;
  // Feeds this frame's pointer events to input; returns false when the player quits.
  virtual bool PollEvents(Input& input) = 0;
  // Real seconds of the frame that just passed.
  virtual float FrameSeconds() = 0;
  // Null when nothing is drawn this frame.
  virtual SDL_Renderer* renderer() = 0;
  virtual glm::ivec2 screenSize() const = 0;
  virtual void Present() {}
  // False when frames are drawn only on request (Engine::Redraw), not at the end of each.
  virtual bool drawsEveryFrame() const { return true; }
  virtual bool wantsAudio() const = 0;
  virtual bool headless() const = 0;
  // Saves what was drawn last as a PNG; false when nothing can be saved.
  virtual bool SaveScreenshot(const std::string&) { return false; }
  // The app went to the background (phones): the engine flushes the store.
  virtual bool TakeBackgroundedEvent() { return false; }
};

}  // namespace engine
