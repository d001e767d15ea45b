#pragma once
// The calls behaviours make most, on the running engine: find, create, destroy, clock.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

inline Engine& engineRef() { return Engine::current(); }
inline Time& time() { return Engine::current().time(); }
inline Input& input() { return Engine::current().input(); }
inline Random& random() { return Engine::current().random(); }

// Live, active objects only; a copy destroyed at its creation is never returned.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::current().scene().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::current().scene().FindObjectsOfType<T>(includeInactive);
}
inline GameObject* FindObject(const std::string& nameOrPath) { return Engine::current().scene().Find(nameOrPath); }

inline void Destroy(Object* object, float delaySeconds = 0) { Engine::current().Destroy(object, delaySeconds); }

template <class O>
GameObject* Instantiate(const O& original, Transform* parent = nullptr) {
  return Engine::current().Instantiate(original, parent);
}
template <class O>
GameObject* Instantiate(const O& original, const glm::vec3& position, float rotation, Transform* parent = nullptr) {
  return Engine::current().Instantiate(original, position, rotation, parent);
}

}  // namespace engine
