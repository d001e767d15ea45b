#pragma once
// Draws a scene through SDL's renderer: clears to the main camera's background, draws the
// world's drawables back to front (sorting layer, then order, then creation), then the UI
// roots (canvases) in their sorting order.
#include <utility>
#include <vector>

#include "engine/render/Drawable.h"

struct SDL_Renderer;

namespace engine {

class Component;
class Scene;
class UIRoot;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl);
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
  // Kept from frame to frame so that drawing allocates nothing once warmed up.
  std::vector<Drawable*> world_;
  std::vector<std::pair<Component*, UIRoot*>> ui_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
