// blastlab: runs a scene in a window, or headless for tools, tests and replays.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/Options.h"
#include "app/Replay.h"
#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/HeadlessBackend.h"
#if __has_include("engine/platform/SdlBackend.h")
#include "engine/platform/SdlBackend.h"
#define BLASTLAB_HAS_WINDOW 1
#endif

namespace {

constexpr const char* kFirstScene = "Splash";
constexpr int kHeadlessDefaultFrames = 600;
constexpr double kReplayTailSeconds = 6.0;  // lets the last blast play out before the report

std::string DefaultDataDir() {
  char* path = SDL_GetPrefPath("BlastLab", "blastlab");
  if (!path) return "blastlab-data";
  std::string dir = path;
  SDL_free(path);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = app::ParseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "blastlab: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  app::Options opt = *parsed;
  if (opt.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  // Two behaviours under one name would leave content bound to whichever came last.
  if (!engine::TypeRegistry::Get().StartupErrors().empty()) {
    for (const std::string& line : engine::TypeRegistry::Get().StartupErrors())
      std::fprintf(stderr, "blastlab: %s\n", line.c_str());
    return 1;
  }

  // Taken before the engine opens the store, so its open and move-aside lines reach the report.
  const size_t firstLogLine = engine::log().Lines().size();
  engine::EngineConfig config;
  config.dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
  config.seed = opt.seed;
  std::unique_ptr<engine::Backend> backend;
  if (opt.headless) {
    backend = std::make_unique<engine::HeadlessBackend>(opt.frameTime, glm::ivec2{opt.width, opt.height},
                                                        !opt.screenshot.empty());
  } else {
#ifdef BLASTLAB_HAS_WINDOW
    auto window = std::make_unique<engine::SdlBackend>(glm::ivec2{opt.width, opt.height});
    if (!window->ok()) {
      std::fprintf(stderr, "blastlab: no window could be opened (try --headless)\n");
      return 1;
    }
    backend = std::move(window);
#else
    std::fprintf(stderr, "blastlab: this build has no window backend\n");
    return 1;
#endif
  }
  engine::Engine game(config, std::move(backend));

  app::Replay replay;
  const bool replaying = !opt.input.empty();
  if (replaying) {
    if (!replay.Load(opt.input)) return 2;
    game.SetFrameStartHook([&replay](engine::Engine& e) { replay.Apply(e); });
  }

  if (!game.LoadScene(opt.scene.empty() ? kFirstScene : opt.scene)) return 2;

  long frames = 0;
  int limit = opt.frames;
  if (limit < 0 && opt.headless && !replaying) limit = kHeadlessDefaultFrames;
  while (limit < 0 || frames < limit) {
    if (!game.Frame()) break;
    ++frames;
    if (replaying && limit < 0 && replay.finished() && game.time().time > replay.lastTime() + kReplayTailSeconds)
      break;
  }

  int status = 0;
  if (!opt.screenshot.empty() && !game.backend().SaveScreenshot(opt.screenshot)) status = 1;
  if (!opt.report.empty() && !app::WriteRunReport(app::MakeRunReport(game, frames, firstLogLine), opt.report))
    status = 1;
  return status;
}
