#pragma once
// A headless game for tests: a fresh engine on a temporary data folder, 60 frames a
// second, touch 0 driven at world points, and the log captured.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace testing_support {

class TestGame {
 public:
  // A landscape 960 x 540 screen unless a size is given.
  explicit TestGame(std::uint32_t seed = 1, float frameSeconds = 1.0f / 60.0f, bool draw = false,
                    glm::ivec2 screen = {960, 540});
  ~TestGame();

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene() { return engine_->scene(); }
  const std::string& dataDir() const { return dataDir_; }

  // Loads content/scenes/<name>.json, or a scene written in the test.
  bool LoadScene(const std::string& name) { return engine_->LoadScene(name); }
  void LoadSceneJson(const std::string& json) { engine_->LoadSceneJson(json, "test scene"); }

  // Touch 0 at world points (converted by the main camera), or at screen pixels.
  void Press(glm::vec2 world);
  void Move(glm::vec2 world);
  void Release(glm::vec2 world);
  void Cancel();
  void PressScreen(glm::vec2 px);
  void ReleaseScreen(glm::vec2 px);
  glm::vec2 ToScreen(glm::vec2 world) const;

  void Frames(int n) { engine_->RunFrames(n); }
  void Seconds(double s) { engine_->RunSeconds(s); }

  engine::GameObject* Find(const std::string& name) { return engine_->scene().Find(name); }
  // The same by path from a root object, hidden objects included (panels not shown yet).
  engine::GameObject* FindAny(const std::string& path);
  int LogCount(const std::string& text) const { return engine::log().Count(text); }

 private:
  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
