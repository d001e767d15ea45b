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

namespace {
// A stable sort that needs no buffer (std::stable_sort takes one every call): the lists are
// short and arrive almost in order, where insertion is linear.
template <class T, class Less>
void SortInPlace(std::vector<T>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i) {
    T item = v[i];
    size_t j = i;
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = item;
  }
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
  // Room for a busy scene and a full blast's sparks from the first frame on.
  world_.reserve(512);
  ui_.reserve(16);
  vertices_.reserve(16384);
}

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

  // The scene keeps its drawables in creation order, so a stable sort keeps it among equals.
  // The lists are the renderer's own, refilled every frame without allocating.
  std::vector<Drawable*>& world = world_;
  std::vector<std::pair<Component*, UIRoot*>>& ui = ui_;
  world.clear();
  ui.clear();
  ctx.vertexScratch = &vertices_;
  scene.ForEachComponentOfType<Drawable>([&](Component& c, Drawable& d) {
    if (!d.isUI() && c.isActiveAndEnabled()) world.push_back(&d);
    return true;
  });
  scene.ForEachComponentOfType<UIRoot>([&](Component& c, UIRoot& u) {
    if (c.isActiveAndEnabled()) ui.emplace_back(&c, &u);
    return true;
  });
  SortInPlace(world, [](const Drawable* a, const Drawable* b) {
    if (a->sortingLayerIndex() != b->sortingLayerIndex()) return a->sortingLayerIndex() < b->sortingLayerIndex();
    return a->sortingOrder() < b->sortingOrder();
  });
  for (Drawable* d : world) d->Draw(ctx);

  SortInPlace(ui, [](const auto& a, const auto& b) { return a.second->sortingOrder() < b.second->sortingOrder(); });
  for (auto& [component, root] : ui) {
    // An earlier canvas may have destroyed or hidden this one.
    if (component->destroyPending() || !component->isActiveAndEnabled()) continue;
    root->DrawUI(ctx);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

}  // namespace engine
