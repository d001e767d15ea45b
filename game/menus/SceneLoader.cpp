/*
 * Sends every load, requested or automatic, through TryLoadScene, which asks the engine and logs a
 * refusal. The automatic load is a coroutine that Awake starts only when a scene name is authored.
 */
#include "game/menus/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void SceneLoader::Awake() {
  if (!AutomaticLoadSceneName.empty()) StartCoroutine(AutomaticLoad());
}

engine::Routine SceneLoader::AutomaticLoad() {
  co_await engine::WaitForSeconds(float(AutomaticLoadSceneTime));
  LoadScene(AutomaticLoadSceneName);
}

// Drops the answer; callers that must recover from a refused load use TryLoadScene.
void SceneLoader::LoadScene(std::string Scene) { TryLoadScene(Scene); }

bool SceneLoader::TryLoadScene(const std::string& Scene) {
  engine::Engine& e = engine::Engine::current();
  if (e.LoadScene(Scene)) return true;
  engine::LogError("scene loader on '", gameObject().name(), "': scene '", Scene,
                   "' is not part of the game; staying in '", e.sceneName(), "'");
  return false;
}

REGISTER_TYPE(SceneLoader, engine::Behaviour) {
  t.field("AutomaticLoadSceneName", &SceneLoader::AutomaticLoadSceneName);
  t.field("AutomaticLoadSceneTime", &SceneLoader::AutomaticLoadSceneTime);
  t.op("LoadScene", &SceneLoader::LoadScene);
}

}  // namespace game
