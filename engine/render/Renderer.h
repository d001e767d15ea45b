#pragma once
// Draws a scene through SDL's renderer. (Placeholder until the drawing module lands.)
struct SDL_Renderer;

namespace engine {

class Scene;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}
  void DrawFrame(Scene& scene);
  SDL_Renderer* sdl() const { return sdl_; }

 private:
  SDL_Renderer* sdl_;
};

}  // namespace engine
