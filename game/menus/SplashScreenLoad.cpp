/*
 * Waits in a coroutine started by Awake, then chooses the next scene from the stored tutorial
 * flag.
 */
#include "game/menus/SplashScreenLoad.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/ModeIds.h"
#include "game/data/StoreKeys.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SceneNames.h"

namespace game {

void SplashScreenLoad::Awake() { StartCoroutine(Route()); }

engine::Routine SplashScreenLoad::Route() {
  co_await engine::WaitForSeconds(kWaitSeconds);
  SceneLoader* loader = GetComponent<SceneLoader>();
  if (!loader) {
    engine::LogError("splash '", gameObject().name(), "' has no SceneLoader on its object; the game stays here");
    co_return;
  }
  // The flag is read after the wait, so it is the value stored at that moment. Any nonzero value
  // counts as finished.
  if (keys::TutorialNormal.Read() != 0) {
    loader->LoadScene(scenes::MainMenu);
  } else {
    // A new player starts the intro in the normal mode; the level stays unwritten.
    keys::Mode.Write(modes::Normal);
    loader->LoadScene(scenes::Intro);
  }
}

REGISTER_TYPE(SplashScreenLoad, engine::Behaviour) {}

}  // namespace game
