#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

// What every module asks of the running engine: which one it is, destruction and copies.
// Building the services, loading scenes and the frame are the runtime's (engine/runtime).
namespace engine {

Engine* Engine::current_ = nullptr;

Engine& Engine::current() { return *current_; }
Engine* Engine::currentOrNull() { return current_; }

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    scheduler_.DestroyAt(*object, time_.time + double(delaySeconds));
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    if (g->scene()) g->scene()->Destroy(*g);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    c->gameObject().scene()->Destroy(*c);
  }
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    LogError("instantiate: nothing to copy");
    return nullptr;
  }
  return ContentLoader::Clone(*original, *scene_, parent, true);
}

GameObject* Engine::Instantiate(const GameObject* original, const glm::vec3& position, float rotation,
                                Transform* parent) {
  if (!original) {
    LogError("instantiate: nothing to copy");
    return nullptr;
  }
  GameObject* g = ContentLoader::Clone(*original, *scene_, parent, false);
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  // Parts that lay the object out from authored values (a UI element's anchors) keep the
  // pose asked for here instead.
  for (const auto& c : g->components()) c->OnPlacedByCopy();
  scene_->FinishConstruction(*g);
  return g;
}

GameObject* Engine::Instantiate(const Template& original, Transform* parent) {
  return Instantiate(original.get(), parent);
}

GameObject* Engine::Instantiate(const Template& original, const glm::vec3& position, float rotation,
                                Transform* parent) {
  return Instantiate(original.get(), position, rotation, parent);
}

REGISTER_TYPE(Component, void) {}
REGISTER_TYPE(Behaviour, Component) {}

}  // namespace engine
