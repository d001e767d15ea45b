/*
 * Draws frames into a surface in memory with SDL's software renderer, or draws nothing when that
 * was not asked for. The surface and renderer pointers stay null in that case and after a failed
 * creation, so the methods test them before use. SaveScreenshot takes its pixels from surface(),
 * which flushes queued draws first.
 */
#include "engine/platform/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

HeadlessBackend::HeadlessBackend(float frameSeconds, glm::ivec2 size, bool draw)
    : frameSeconds_(frameSeconds), size_(size) {
  if (!draw) return;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) LogError("headless: PNG support unavailable: ", IMG_GetError());
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) LogError("headless: cannot create an offscreen renderer: ", SDL_GetError());
}

HeadlessBackend::~HeadlessBackend() {
  // The renderer draws into the surface's pixels, so it must go before the surface does.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::Present() {
  // SDL queues draws; the surface holds the frame only once they are flushed.
  if (renderer_) SDL_RenderFlush(renderer_);
}

SDL_Surface* HeadlessBackend::surface() {
  if (renderer_) SDL_RenderFlush(renderer_);
  return surface_;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = surface();
  if (!s) return false;
  if (IMG_SavePNG(s, path.c_str()) != 0) {
    LogError("screenshot: cannot write ", path, ": ", IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
