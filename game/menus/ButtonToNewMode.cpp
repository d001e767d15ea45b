/*
 * Handles the tap on a mode offer by storing the choice and asking the scene loader for a scene. A
 * playable mode has its level and mode keys written before the load; the skins choice writes
 * neither key here and calls StoredFlags::EnterSkins instead.
 */
#include "game/menus/ButtonToNewMode.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/ModeIds.h"
#include "game/data/StoreKeys.h"
#include "game/data/StoredFlags.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SceneNames.h"

namespace game {

void ButtonToNewMode::GoToGame() {
  SceneLoader* loader = engine::FindObjectOfType<SceneLoader>();
  if (mode != modes::Skins) {
    keys::Level.Write(1);
    keys::Mode.Write(mode);
    // A mode without a scene gives null, which ends the tap with an error before the loader is
    // used.
    const char* scene = scenes::OfMode(mode);
    if (!scene) {
      engine::LogError("new-mode button '", name(), "': mode '", mode, "' has no scene");
      return;
    }
    if (loader) loader->LoadScene(scene);
    else engine::LogError("new-mode button '", name(), "': no SceneLoader in the scene; '", scene, "' is not loaded");
    return;
  }
  if (loader) loader->LoadScene(scenes::Skins);
  else engine::LogError("new-mode button '", name(), "': no SceneLoader in the scene; the skins are not opened");
  StoredFlags::EnterSkins();
}

REGISTER_TYPE(ButtonToNewMode, engine::Behaviour) {
  t.field("mode", &ButtonToNewMode::mode);
  t.op("GoToGame", &ButtonToNewMode::GoToGame);
}

}  // namespace game
