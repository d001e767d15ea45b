#pragma once
// Draws a scene through SDL's renderer: clears to the main camera's background, draws the
// world's drawables back to front (sorting layer, then order, then creation), then the UI
// roots (canvases) in their sorting order.
#include "engine/render/Drawable.h"

struct SDL_Renderer;

namespace engine {

class Scene;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void DrawFrame(Scene& scene);
  SDL_Renderer* sdl() const { return sdl_; }
  // The context of a frame drawn now: main camera, output size, physics interpolation.
  RenderContext MakeContext() const;

  static constexpr Color kNoCameraBackground{0.16f, 0.16f, 0.16f, 1};

 private:
  SDL_Renderer* sdl_;
};

}  // namespace engine
