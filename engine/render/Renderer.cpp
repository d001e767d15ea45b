#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/UIRoot.h"

namespace engine {

Renderer::~Renderer() { Sprite::ReleaseTextures(sdl_); }

RenderContext Renderer::MakeContext() const {
  RenderContext ctx;
  ctx.sdl = sdl_;
  ctx.camera = Camera::main();
  int w = 0, h = 0;
  if (sdl_ && SDL_GetRendererOutputSize(sdl_, &w, &h) == 0) ctx.screen = {w, h};
  SDL_RendererInfo info;
  if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0) ctx.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (Engine* e = Engine::currentOrNull()) {
    if (ctx.screen.x <= 0 || ctx.screen.y <= 0) ctx.screen = e->screenSize();
    ctx.alpha = e->time().fixedAlpha;
  }
  return ctx;
}

void Renderer::DrawFrame(Scene& scene) {
  if (!sdl_) return;
  RenderContext ctx = MakeContext();
  const SDL_Color bg = RenderContext::ToSdl(ctx.camera ? ctx.camera->backgroundColor : kNoCameraBackground);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);

  // Scene components are kept in creation order, so a stable sort keeps it among equals.
  std::vector<Drawable*> world;
  std::vector<std::pair<Component*, UIRoot*>> ui;
  for (Component* c : scene.components()) {
    if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
    if (auto* d = dynamic_cast<Drawable*>(c); d && !d->isUI()) world.push_back(d);
    if (auto* u = dynamic_cast<UIRoot*>(c)) ui.emplace_back(c, u);
  }
  std::stable_sort(world.begin(), world.end(), [](const Drawable* a, const Drawable* b) {
    if (a->sortingLayerIndex() != b->sortingLayerIndex()) return a->sortingLayerIndex() < b->sortingLayerIndex();
    return a->sortingOrder() < b->sortingOrder();
  });
  for (Drawable* d : world) d->Draw(ctx);

  std::stable_sort(ui.begin(), ui.end(),
                   [](const auto& a, const auto& b) { return a.second->sortingOrder() < b.second->sortingOrder(); });
  for (auto& [component, root] : ui) {
    // An earlier canvas may have destroyed or hidden this one.
    if (component->destroyPending() || !component->isActiveAndEnabled()) continue;
    root->DrawUI(ctx);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

}  // namespace engine
