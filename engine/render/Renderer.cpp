#include "engine/render/Renderer.h"

#include <SDL.h>

namespace engine {
void Renderer::DrawFrame(Scene&) {
  SDL_SetRenderDrawColor(sdl_, 30, 30, 40, 255);
  SDL_RenderClear(sdl_);
}
}  // namespace engine
