#include "engine/render/Camera.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

float Camera::aspect() const {
  const glm::ivec2 s = Engine::current().screenSize();
  return s.y > 0 ? float(s.x) / float(s.y) : 16.0f / 9.0f;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::ivec2 s = Engine::current().screenSize();
  const glm::vec3 p = transform().position();
  const float h = viewHeight(), w = viewWidth();
  const float nx = s.x > 0 ? screen.x / float(s.x) - 0.5f : 0, ny = s.y > 0 ? screen.y / float(s.y) - 0.5f : 0;
  return {p.x + nx * w, p.y + ny * h, p.z + screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::ivec2 s = Engine::current().screenSize();
  const glm::vec3 p = transform().position();
  const float h = viewHeight(), w = viewWidth();
  return {((world.x - p.x) / w + 0.5f) * float(s.x), ((world.y - p.y) / h + 0.5f) * float(s.y), world.z - p.z};
}

Camera* Camera::main() {
  // Asked every frame by each canvas and by whatever places things in the view. Any change
  // that can make another camera the main one adds or removes a component (the trees' shape)
  // or enables or disables a camera (its object shown or hidden included).
  struct Kept {
    const Scene* scene = nullptr;
    std::uint64_t shape = 0, cameras = 0;
    Camera* found = nullptr;
  };
  static Kept kept;
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  const Scene* scene = &e->scene();
  if (kept.scene == scene && kept.shape == Transform::shapeVersion() && kept.cameras == camerasChanged_)
    return kept.found;
  kept = {scene, Transform::shapeVersion(), camerasChanged_, FindMain()};
  return kept.found;
}

Camera* Camera::FindMain() {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  e->scene().ForEachObjectOfType<Camera>([&](Camera& c) {
    if (!c.enabled()) return true;
    if (std::string_view(c.gameObject().tag) == std::string_view("MainCamera")) {
      tagged = &c;
      return false;
    }
    if (!first) first = &c;
    return true;
  });
  return tagged ? tagged : first;
}

REGISTER_TYPE(Camera, Component) {
  t.field("orthographicSize", &Camera::orthographicSize);
  t.field("backgroundColor", &Camera::backgroundColor);
  t.field("depth", &Camera::depth);
}

}  // namespace engine
