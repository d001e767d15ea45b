/*
 * Passes a scene name straight to the engine: Open uses the authored field, OpenScene the name its
 * caller gives.
 */
#include "game/menus/SceneButton.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void SceneButton::Open() { OpenScene(scene); }

void SceneButton::OpenScene(std::string name) { engine::Engine::current().LoadScene(name); }

REGISTER_TYPE(SceneButton, engine::Behaviour) {
  t.field("scene", &SceneButton::scene);
  t.op("Open", &SceneButton::Open);
  t.op("OpenScene", &SceneButton::OpenScene);
}

}  // namespace game
