// blastlab: runs a scene in a window, or headless for tools, tests and replays.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/PageHooks.h"
#include "app/Replay.h"
#include "app/RunReport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/LateFiles.h"
#include "engine/platform/PersistentStorage.h"
#if __has_include("engine/platform/SdlBackend.h")
#include "engine/platform/SdlBackend.h"
#define BLASTLAB_HAS_WINDOW 1
#endif

namespace {

// The first scene is only the splash backdrop: it draws before the progress file opens and the
// splash itself (title, services) loads a frame later.
constexpr const char* kFirstScene = "Boot";
constexpr int kHeadlessDefaultFrames = 600;
constexpr double kReplayTailSeconds = 6.0;  // lets the last blast play out before the report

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
  if (!app::CheckOptionFiles(opt, error)) {
    std::fprintf(stderr, "blastlab: %s\n", error.c_str());
    return 2;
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
  config.dataDir = opt.dataDir.empty() ? engine::PersistentStorage::DataFolder() : opt.dataDir;
  config.seed = opt.seed;
  config.filesArrived = engine::LateFiles::Arrived;
  std::unique_ptr<engine::Backend> backend;
  if (opt.headless) {
    auto headless = std::make_unique<engine::HeadlessBackend>(opt.frameTime, glm::ivec2{opt.width, opt.height},
                                                              !opt.screenshot.empty());
    headless->SetDrawEveryFrame(false);  // only the frame the screenshot keeps is drawn
    backend = std::move(headless);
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
  // The run lives on the heap: in the browser main returns before the first frame.
  struct Run {
    Run(engine::EngineConfig c, std::unique_ptr<engine::Backend> b) : game(std::move(c), std::move(b)) {}
    engine::Engine game;
    app::Replay replay;
    size_t firstLogLine = 0;
    long frames = 0;
  };
  auto run = std::make_shared<Run>(config, std::move(backend));
  engine::Engine& game = run->game;
  run->firstLogLine = firstLogLine;

  const bool replaying = !opt.input.empty();
  if (replaying) {
    if (!run->replay.Load(opt.input)) return 2;
    game.SetFrameStartHook([replay = &run->replay](engine::Engine& e) { replay->Apply(e); });
  }

  if (!game.LoadScene(opt.scene.empty() ? kFirstScene : opt.scene)) return 2;
  app::InstallPageHooks(game, run->frames, run->firstLogLine);

  int limit = opt.frames;
  if (limit < 0 && opt.headless && !replaying) limit = kHeadlessDefaultFrames;
  auto frame = [run, limit, replaying] {
    if (limit >= 0 && run->frames >= limit) return false;
    if (!run->game.Frame()) return false;
    ++run->frames;
    return !(replaying && limit < 0 && run->replay.finished() &&
             run->game.time().time > run->replay.lastTime() + kReplayTailSeconds);
  };
  auto finished = [run, opt] {
    int status = 0;
    if (!opt.screenshot.empty()) {
      if (!run->game.backend().drawsEveryFrame()) run->game.Redraw();
      if (!run->game.backend().SaveScreenshot(opt.screenshot)) status = 1;
    }
    if (!opt.report.empty() &&
        !app::WriteRunReport(app::MakeRunReport(run->game, run->frames, run->firstLogLine), opt.report))
      status = 1;
    return status;
  };
  return engine::FrameLoop::Run(frame, finished);
}
