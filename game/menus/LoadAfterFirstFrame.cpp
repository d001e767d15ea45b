#include "game/menus/LoadAfterFirstFrame.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/menus/SceneLoader.h"

namespace game {

void LoadAfterFirstFrame::Update() {
  // The first update's frame is the one being shown; a load asked for in it would run before
  // the browser gets to paint it. The second update's load runs after the first frame is out.
  if (asked_ || ++updates_ < 2) return;
  asked_ = true;
  SceneLoader* loader = GetComponent<SceneLoader>();
  if (!loader) {
    engine::LogError("boot '", gameObject().name(), "' has no SceneLoader on its object; the game stays here");
    return;
  }
  loader->LoadScene(scene);
}

REGISTER_TYPE(LoadAfterFirstFrame, engine::Behaviour) { t.field("scene", &LoadAfterFirstFrame::scene); }

}  // namespace game
