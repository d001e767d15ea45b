#pragma once
// A thing of a scene: a name, an active flag, a transform and its components. Objects are
// owned by their scene; the game holds Ref<GameObject> or raw pointers valid for the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeTable.h"

namespace engine {

class Component;
class Scene;
struct TypeInfo;

namespace detail {
// One address per C++ type: the key of the lookup caches (no RTTI on the hot path).
template <class T>
inline constexpr char kTypeKey = 0;
template <class T>
constexpr const void* TypeKey() {
  return &kTypeKey<T>;
}
}  // namespace detail

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  std::string tag;
  int layer = 0;
  // The content file the object was read from, empty for objects made in code; runtime
  // errors about authored values name it.
  const std::string& sourceFile() const;
  const std::shared_ptr<const std::string>& sourceFileShared() const { return sourceFile_; }
  void SetSourceFile(std::shared_ptr<const std::string> file) { sourceFile_ = std::move(file); }
  // Kept when another scene is loaded (only meaningful on a root object).
  bool dontDestroyOnLoad = false;
  bool destroyPending() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // The same without a list: f(T&) for each live component of the type, in order.
  template <class T, class F>
  void ForEachComponent(F&& f) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed, so that what was found on the object
  // can be kept until then.
  std::uint32_t componentsVersion() const { return componentsVersion_; }
  // Content loading only, before any hook has run: puts a component of `type` (derived from
  // old's type) with old's field values in old's place. Returns old, which the caller keeps
  // until the load is done (references still being resolved may point into it).
  std::unique_ptr<Component> Specialise(Component& old, const TypeInfo& type);

  // Internal: called by Transform and Component when activation may have changed.
  void OnParentChanged();
  void RefreshComponent(Component& c);
  void RefreshActivation();

 private:
  friend class Scene;
  friend class ContentLoader;
  bool ComputeActiveInHierarchy() const;
  void Activate(Component& c);
  void Deactivate(Component& c);
  struct Lookup {
    const void* key;
    Component* component;  // null: the object has none
    void* typed;           // the same component as the type asked for
  };
  const Lookup* FindCached(const void* key) const;
  void RememberFound(const Lookup& found) const;
  // The components of one type, found once per change of the component list.
  struct TypedList {
    const void* key;
    std::uint32_t version;
    std::vector<Lookup> items;
  };
  size_t ListOf(const void* key, void* (*cast)(Component*)) const;
  // Components were added, removed or destroyed: every remembered lookup is asked again.
  void ForgetLookups() {
    keptLookups_ = 0;
    moreLookups_.clear();
    ++componentsVersion_;
    Transform::ShapeChanged();
  }

  Scene* scene_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const std::string> sourceFile_;
  // GetComponent's answers by type (null answers too), until the component list changes.
  // The first few live in the object itself: a new object is asked for its parts at once
  // (a body's collider, its dynamite, its glass), and that should not cost an allocation.
  static constexpr std::uint8_t kKeptLookups = 8;
  mutable Lookup lookups_[kKeptLookups] = {};
  mutable std::uint8_t keptLookups_ = 0;
  mutable std::vector<Lookup> moreLookups_;
  mutable std::vector<TypedList> lists_;
  std::uint32_t componentsVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = true;  // no hooks until the whole tree is built
  bool destroyPending_ = false;
  bool dead_ = false;
};

}  // namespace engine

// Component must be complete for the templates below.
#include "engine/core/Component.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
  // Asked every frame by the UI and the game: the first answer is kept (the component list
  // changing forgets it), so the search and its casts run once per object and type.
  constexpr const void* key = detail::TypeKey<T>();
  if (const Lookup* l = FindCached(key)) return static_cast<T*>(l->typed);
  Lookup found{key, nullptr, nullptr};
  for (const auto& c : components_)
    if (auto* t = detail::CastComponent<T>(c.get()); t && !c->destroyPending()) {
      found.component = c.get();
      found.typed = t;
      break;
    }
  RememberFound(found);
  return static_cast<T*>(found.typed);
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
  const size_t list = ListOf(detail::TypeKey<T>(), [](Component* c) -> void* { return detail::CastComponent<T>(c); });
  // By index and re-read: f may change this object's components (the list is then rebuilt
  // at the next search, and this walk ends at its old length).
  for (size_t i = 0; i < lists_[list].items.size(); ++i) {
    const Lookup item = lists_[list].items[i];
    if (!item.component->destroyPending()) f(*static_cast<T*>(item.typed));
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  ForEachComponent<T>([&](T& t) { out.push_back(&t); });
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

}  // namespace engine
