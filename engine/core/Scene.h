#pragma once
// The objects of one loaded scene, with their physics world. Objects are created and found
// here; destruction is queued and takes effect at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class PhysicsWorld;
class Transform;

class Scene {
 public:
  enum class Kind { Live, PrototypeStore };
  explicit Scene(std::string name, Kind kind = Kind::Live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isPrototypeStore() const { return kind_ == Kind::PrototypeStore; }
  PhysicsWorld* physics() const { return physics_.get(); }
  // The physics module defines the world; the runtime gives each live scene one, which the
  // scene deletes after its objects (their bodies belong to it).
  using PhysicsOwner = std::unique_ptr<PhysicsWorld, void (*)(PhysicsWorld*)>;
  void SetPhysics(PhysicsOwner world) { physics_ = std::move(world); }

  // A new empty object, active, at the root or under parent; its hooks run as it is created.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Internal: an object that runs no hooks until FinishConstruction (content loading).
  GameObject* CreateUnderConstruction(const std::string& name, GameObject* parent);
  void FinishConstruction(GameObject& root);
  // Every object of the trees counts as active before the first creation hook runs, so a
  // behaviour finds its neighbours of the same load in its Awake.
  void FinishConstruction(const std::vector<GameObject*>& roots);

  std::vector<GameObject*> roots() const;
  std::vector<Transform*>& rootsMutable() { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // Active objects by name; "A/B" is a path from a root object.
  GameObject* Find(const std::string& nameOrPath) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The same search without a list: f(T&) for each, in scene order; f returns false to stop.
  template <class T, class F>
  void ForEachObjectOfType(F&& f, bool includeInactive = false) const;
  // The same with f(Component&, T&), for interfaces that are not components themselves.
  template <class T, class F>
  void ForEachComponentOfType(F&& f, bool includeInactive = false) const;
  const std::vector<Component*>& components() const { return components_; }
  // The components that may run a per-frame hook (Component::FrameHook), in scene order.
  const std::vector<Component*>& hookList(int hook) const { return hookLists_[HookSlot(hook)]; }
  // The entries of a hook list that a walk calls now (started, not destroyed, enabled on a
  // shown object), with their places in it; kept while Component::runVersion() stays the same.
  struct Runnable {
    Component* component;
    size_t at;
  };
  const std::vector<Runnable>& runnableList(int hook);
  static bool Runs(const Component& c);
  // Drops the components that turned out to have no such hook, and every other component of
  // their types: a hook is the type's, so one run of the empty base version tells for all.
  void PruneHookList(int hook);
  // Set when a component was added or activated: a component may be waiting for its Start.
  bool TakeStartsPending() {
    const bool was = startsPending_;
    startsPending_ = false;
    return was;
  }
  void NoteStartable() { startsPending_ = true; }

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Deletes what was destroyed this frame (and anything destroyed by their hooks).
  void ProcessDestroyed();
  bool destroyedPending() const { return !destroyedObjects_.empty() || !destroyedComponents_.empty(); }
  // Destroys every object (hooks run), except roots marked to survive, which are moved to `next`.
  void Unload(Scene* next);

  // Internal.
  void Register(Component& c);
  void Reregister(const Component& old, Component& replacement);
  void AdoptTree(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants);

 private:
  // The components of one C++ type, kept up to date as components come and go, so that a
  // search by type walks its own kind only (and casts once per component, not per search).
  struct Member {
    Component* component;
    void* typed;
  };
  struct TypeIndex {
    const void* key;
    void* (*cast)(Component*);
    std::vector<Member> members;
  };
  template <class T>
  const std::vector<Member>& MembersOf() const;
  const std::vector<Member>* FindIndex(const void* key) const;
  // The same, looking first where `slot` says the type's index was last found (types are
  // searched for every frame; a scene's indexes are only ever appended).
  const std::vector<Member>* FindIndex(const void* key, size_t& slot) const {
    if (slot < indexes_.size() && indexes_[slot].key == key) return &indexes_[slot].members;
    for (size_t i = 0; i < indexes_.size(); ++i)
      if (indexes_[i].key == key) {
        slot = i;
        return &indexes_[i].members;
      }
    return nullptr;
  }
  const std::vector<Member>& AddIndex(const void* key, void* (*cast)(Component*)) const;
  void ForgetFromIndexes(bool (*gone)(const Component*, const void*), const void* arg);

  static constexpr int kHookLists = 3;
  static int HookSlot(int hook) { return hook == 1 ? 0 : hook == 2 ? 1 : 2; }
  void RebuildHookLists();
  void RebuildRunnable(int slot);
  // The frame hooks each component type was seen without (Component::FrameHook bits). Types
  // are told apart by their type_info's address: a type seen twice is only learnt twice.
  struct EmptyHooks {
    const std::type_info* type;
    std::uint8_t hooks;
  };
  std::uint8_t EmptyHooksOf(const Component& c) const;
  static constexpr size_t kEmptyHookTypesKept = 256;

  void CollectTree(GameObject& g, std::vector<GameObject*>& out) const;
  void RunDestroyHooks(GameObject& g);

  std::string name_;
  Kind kind_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> components_;
  std::vector<GameObject*> destroyedObjects_;
  std::vector<Component*> destroyedComponents_;
  PhysicsOwner physics_{nullptr, nullptr};
  mutable std::vector<TypeIndex> indexes_;
  std::vector<Component*> hookLists_[kHookLists];
  std::vector<Runnable> runnable_[kHookLists];
  std::uint64_t runnableVersion_[kHookLists] = {~std::uint64_t(0), ~std::uint64_t(0), ~std::uint64_t(0)};
  std::vector<EmptyHooks> emptyHookTypes_;
  bool startsPending_ = false;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

inline const std::vector<engine::Scene::Runnable>& engine::Scene::runnableList(int hook) {
  const int slot = HookSlot(hook);
  if (runnableVersion_[slot] != Component::runVersion()) RebuildRunnable(slot);
  return runnable_[slot];
}

inline bool engine::Scene::Runs(const Component& c) {
  return c.started_ && !c.destroyPending() && c.isActiveAndEnabled();
}

template <class T>
const std::vector<engine::Scene::Member>& engine::Scene::MembersOf() const {
  constexpr const void* key = detail::TypeKey<T>();
  static size_t slot = 0;  // where this type's index was last found, in whichever scene
  if (const std::vector<Member>* m = FindIndex(key, slot)) return *m;
  slot = indexes_.size();
  return AddIndex(key, [](Component* c) -> void* { return detail::CastComponent<T>(c); });
}

template <class T, class F>
void engine::Scene::ForEachComponentOfType(F&& f, bool includeInactive) const {
  const std::vector<Member>& members = MembersOf<T>();
  // By index: f may create components (of this type too); those wait for the next search.
  const size_t count = members.size();
  for (size_t i = 0; i < count && i < members.size(); ++i) {
    Component* c = members[i].component;
    if (c->destroyPending() || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
    if (!f(*c, *static_cast<T*>(members[i].typed))) return;
  }
}

template <class T, class F>
void engine::Scene::ForEachObjectOfType(F&& f, bool includeInactive) const {
  ForEachComponentOfType<T>([&](Component&, T& t) { return f(t); }, includeInactive);
}

template <class T>
T* engine::Scene::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObjectOfType<T>(
      [&](T& t) {
        found = &t;
        return false;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> engine::Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObjectOfType<T>(
      [&](T& t) {
        out.push_back(&t);
        return true;
      },
      includeInactive);
  return out;
}
