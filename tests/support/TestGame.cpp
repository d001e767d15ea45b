/*
 * Runs a headless engine for one test on a data folder of its own. World points are turned into
 * screen points before they reach the input, and objects are looked up by path from the scene's
 * roots.
 */
#include "support/TestGame.h"

#include <atomic>
#include <unistd.h>

#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"

namespace testing_support {

namespace {
// The process id keeps test processes apart and the counter keeps games within one process apart;
// a folder left under the same name is removed first.
std::string NewTempDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("blastlab-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}
}  // namespace

TestGame::TestGame(std::uint32_t seed, float frameSeconds, bool draw, glm::ivec2 screen) : dataDir_(NewTempDir()) {
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  engine::EngineConfig config;
  config.dataDir = dataDir_;
  config.seed = seed;
  engine_ =
      std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>(frameSeconds, screen, draw));
}

TestGame::~TestGame() {
  // The engine goes first, so that it is gone before its folder is deleted; the error_code form
  // reports a failed delete without throwing from the destructor.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

glm::vec2 TestGame::ToScreen(glm::vec2 world) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return world;
  const glm::vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

void TestGame::Press(glm::vec2 world) { engine_->input().PointerDown(ToScreen(world)); }
void TestGame::Move(glm::vec2 world) { engine_->input().PointerMove(ToScreen(world)); }
void TestGame::Release(glm::vec2 world) { engine_->input().PointerUp(ToScreen(world)); }
void TestGame::Cancel() { engine_->input().PointerCancel(); }
void TestGame::PressScreen(glm::vec2 px) { engine_->input().PointerDown(px); }
void TestGame::ReleaseScreen(glm::vec2 px) { engine_->input().PointerUp(px); }

engine::GameObject* TestGame::FindAny(const std::string& path) {
  const size_t slash = path.find('/');
  // For Canvas/Skins/Buy the root is Canvas and the rest Skins/Buy; without a slash the whole path
  // is the root.
  const std::string root = path.substr(0, slash);
  for (engine::GameObject* r : engine_->scene().roots()) {
    if (r->name() != root || r->destroyPending()) continue;
    if (slash == std::string::npos) return r;
    // A root without the path does not end the search, as another of the same name may have it.
    if (engine::Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace testing_support
