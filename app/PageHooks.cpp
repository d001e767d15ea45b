#include "app/PageHooks.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"

namespace {

struct PageState {
  engine::Engine* game = nullptr;
  const long* frames = nullptr;
  std::size_t firstLogLine = 0;
  std::string answer;  // the text handed to the page stays valid until the next call
};

PageState& page() {
  static PageState state;
  return state;
}

}  // namespace

// Called from the page's script: Module.ccall('blastlab_report', 'string').
extern "C" EMSCRIPTEN_KEEPALIVE const char* blastlab_report() {
  PageState& p = page();
  if (!p.game) return "{}";
  p.answer = app::MakeRunReport(*p.game, *p.frames, p.firstLogLine).dump();
  return p.answer.c_str();
}

// A world point as fractions of the canvas from its top-left corner, "[x, y]"; "null"
// while no camera draws.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blastlab_world_to_page(float x, float y) {
  PageState& p = page();
  const engine::Camera* cam = engine::Camera::main();
  if (!p.game || !cam) return "null";
  const glm::ivec2 size = p.game->backend().screenSize();
  if (size.x <= 0 || size.y <= 0) return "null";
  const glm::vec3 s = cam->WorldToScreenPoint({x, y, 0});
  p.answer = nlohmann::json::array({s.x / float(size.x), 1.0f - s.y / float(size.y)}).dump();
  return p.answer.c_str();
}

namespace app {

void InstallPageHooks(engine::Engine& game, const long& frames, std::size_t firstLogLine) {
  page().game = &game;
  page().frames = &frames;
  page().firstLogLine = firstLogLine;
}

}  // namespace app

#else

namespace app {

void InstallPageHooks(engine::Engine&, const long&, std::size_t) {}

}  // namespace app

#endif
