/*
 * Owns the objects of a scene and keeps the lists derived from them: roots, components, per-hook
 * lists and type indexes. Objects are linked in while under construction and come alive in
 * FinishConstruction; Register puts a component into the lists. Destroy marks and queues, and
 * ProcessDestroyed later runs the hooks, clears the lists and deletes. The derived lists hold raw
 * pointers, so they must drop a component before its owner frees it. Runnable lists carry the
 * version of the run state they were built from.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {
  // Types are learnt as they first run, often in the frame after a blast: no allocation then.
  emptyHookTypes_.reserve(kEmptyHookTypesKept);
}

Scene::~Scene() {
  // Objects first: their bodies belong to the physics world.
  components_.clear();
  roots_.clear();
  objects_.clear();
  physics_.reset();
}

// The object is owned and linked here but not activated, so a whole tree can be put together
// before FinishConstruction brings it to life.
GameObject* Scene::CreateUnderConstruction(const std::string& name, GameObject* parent) {
  auto g = std::make_unique<GameObject>(*this, name);
  GameObject* raw = g.get();
  objects_.push_back(std::move(g));
  if (parent) {
    raw->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&raw->transform_);
  } else {
    roots_.push_back(&raw->transform_);
  }
  return raw;
}

void Scene::FinishConstruction(GameObject& root) { FinishConstruction(std::vector<GameObject*>{&root}); }

// Works in passes over all the trees: no component is activated while another object among them is
// still marked as under construction or has no active state yet.
void Scene::FinishConstruction(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> tree;
  for (GameObject* r : roots) CollectTree(*r, tree);
  for (GameObject* g : tree) g->constructing_ = false;
  for (GameObject* g : tree) g->activeInHierarchy_ = g->ComputeActiveInHierarchy();  // parents come first
  Component::RunStateChanged();
  for (GameObject* g : tree) {
    // The size and the active flag are read again at each step, so components added by an
    // activation are reached too, and the rest are skipped once the object is switched off.
    for (size_t i = 0; i < g->components_.size() && g->activeInHierarchy_; ++i) g->Activate(*g->components_[i]);
  }
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  GameObject* g = CreateUnderConstruction(name, parent);
  FinishConstruction(*g);
  return g;
}

// Depth first with the parent ahead of its children; FinishConstruction relies on this order to
// compute active states.
void Scene::CollectTree(GameObject& g, std::vector<GameObject*>& out) const {
  out.push_back(&g);
  for (Transform* child : g.transform().children()) CollectTree(child->gameObject(), out);
}

// For "A/B/C" each live root named "A" is searched for "B/C" until one has an active match, so a
// root without it does not end the search. A name with no slash matches objects at any depth, and
// the first in list order wins.
GameObject* Scene::Find(const std::string& nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    const std::string first = nameOrPath.substr(0, slash);
    for (Transform* rt : roots_) {
      GameObject* r = &rt->gameObject();
      if (r->name() != first || !r->activeInHierarchy() || r->destroyPending()) continue;
      Transform* t = r->transform().Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  for (const auto& g : objects_)
    if (!g->dead_ && !g->destroyPending_ && g->activeInHierarchy() && g->name() == nameOrPath) return g.get();
  return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

namespace {
constexpr Component::FrameHook kFrameHooks[] = {Component::kFixedUpdateHook, Component::kUpdateHook,
                                                Component::kLateUpdateHook};
}

std::uint8_t Scene::EmptyHooksOf(const Component& c) const {
  const std::type_info& type = typeid(c);
  for (const EmptyHooks& e : emptyHookTypes_)
    if (e.type == &type) return e.hooks;
  return 0;
}

void Scene::Register(Component& c) {
  components_.push_back(&c);
  startsPending_ = true;
  Component::RunStateChanged();
  // What is already known of the type must be merged in before the loop below, where mayRun
  // decides which hook lists the component joins.
  c.emptyHooks_ |= EmptyHooksOf(c);
  for (int slot = 0; slot < kHookLists; ++slot)
    if (c.mayRun(kFrameHooks[slot])) hookLists_[slot].push_back(&c);
  // The cast pointer is kept beside the component, because the typed address may differ from the
  // Component address.
  for (TypeIndex& index : indexes_)
    if (void* typed = index.cast(&c)) index.members.push_back({&c, typed});
}

// Learns from the components in the list that can no longer run this hook that the hook is empty
// for their type, then applies that to the whole list. If one of ten components of a type has
// turned out to have an empty update, one call drops all ten. The others keep their order.
void Scene::PruneHookList(int hook) {
  auto& list = hookLists_[HookSlot(hook)];
  const auto h = Component::FrameHook(hook);
  for (const Component* c : list) {
    if (c->mayRun(h)) continue;
    const std::type_info& type = typeid(*c);
    auto known = std::find_if(emptyHookTypes_.begin(), emptyHookTypes_.end(),
                              [&](const EmptyHooks& e) { return e.type == &type; });
    if (known == emptyHookTypes_.end()) emptyHookTypes_.push_back({&type, std::uint8_t(h)});
    else known->hooks |= h;
  }
  // Components of those types that have not run yet (under hidden objects) go too.
  for (Component* c : list) c->emptyHooks_ |= EmptyHooksOf(*c) & h;
  list.erase(std::remove_if(list.begin(), list.end(), [h](const Component* c) { return !c->mayRun(h); }), list.end());
  Component::RunStateChanged();
}

// Keeps each runnable component with its position in the hook list, and stamps the result with the
// run version, so a later state change can be told from the stamp.
void Scene::RebuildRunnable(int slot) {
  std::vector<Runnable>& runnable = runnable_[slot];
  runnable.clear();
  const std::vector<Component*>& list = hookLists_[slot];
  for (size_t i = 0; i < list.size(); ++i)
    if (Runs(*list[i])) runnable.push_back({list[i], i});
  runnableVersion_[slot] = Component::runVersion();
}

// Filled again in the order of components_, so a component that replaced another there also takes
// its place in the hook lists.
void Scene::RebuildHookLists() {
  Component::RunStateChanged();
  for (int slot = 0; slot < kHookLists; ++slot) {
    hookLists_[slot].clear();
    for (Component* c : components_)
      if (c->mayRun(kFrameHooks[slot])) hookLists_[slot].push_back(c);
  }
}

const std::vector<Scene::Member>* Scene::FindIndex(const void* key) const {
  for (const TypeIndex& index : indexes_)
    if (index.key == key) return &index.members;
  return nullptr;
}

// Scans the components once; from then on Register, Reregister and ForgetFromIndexes keep the
// index up to date.
const std::vector<Scene::Member>& Scene::AddIndex(const void* key, void* (*cast)(Component*)) const {
  TypeIndex index{key, cast, {}};
  for (Component* c : components_)
    if (void* typed = cast(c)) index.members.push_back({c, typed});
  indexes_.push_back(std::move(index));
  return indexes_.back().members;
}

// The predicate is a plain function pointer, which can carry no captures, so its context travels
// in `arg`.
void Scene::ForgetFromIndexes(bool (*gone)(const Component*, const void*), const void* arg) {
  for (TypeIndex& index : indexes_)
    index.members.erase(std::remove_if(index.members.begin(), index.members.end(),
                                       [&](const Member& m) { return gone(m.component, arg); }),
                        index.members.end());
}

void Scene::Reregister(const Component& old, Component& replacement) {
  // The replacement takes the old one's slot, which keeps the run order when the hook lists are
  // rebuilt from it. The old component is only compared by address.
  std::replace(components_.begin(), components_.end(), const_cast<Component*>(&old), &replacement);
  RebuildHookLists();
  startsPending_ = true;
  // In the old one's place in every index of a type both are; first seen in the others.
  for (TypeIndex& index : indexes_) {
    void* typed = index.cast(&replacement);
    auto it =
        std::find_if(index.members.begin(), index.members.end(), [&](const Member& m) { return m.component == &old; });
    if (it != index.members.end()) {
      if (typed) *it = {&replacement, typed};
      else index.members.erase(it);
    } else if (typed) {
      index.members.push_back({&replacement, typed});
    }
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  Transform::ShapeChanged();
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // The whole tree is marked now, so a search by name skips it at once, but only its top is
  // queued: ProcessDestroyed collects the tree again when it runs.
  for (GameObject* g : tree) g->destroyPending_ = true;
  Component::RunStateChanged();
  destroyedObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  Transform::ShapeChanged();
  component.destroyPending_ = true;
  Component::RunStateChanged();
  destroyedComponents_.push_back(&component);
}

void Scene::RunDestroyHooks(GameObject& g) {
  // Indexed rather than iterated, as a hook may add components and move the storage. Only
  // components that have awoken get OnDestroy, and dead_ keeps any component from going through
  // this twice.
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component& c = *g.components_[i];
    if (c.dead_) continue;
    g.Deactivate(c);
    if (c.awoken_) c.OnDestroy();
    c.dead_ = true;
  }
}

void Scene::ProcessDestroyed() {
  // Hooks run below may destroy more things. The queues are emptied into locals first, so new
  // requests land in fresh queues and are handled by another round.
  while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
    auto comps = std::move(destroyedComponents_);
    destroyedComponents_.clear();
    auto objs = std::move(destroyedObjects_);
    destroyedObjects_.clear();

    for (Component* c : comps) {
      if (c->dead_ || c->owner_->dead_) continue;
      c->owner_->Deactivate(*c);
      if (c->awoken_) c->OnDestroy();
      c->dead_ = true;
    }
    std::vector<GameObject*> dying;
    for (GameObject* root : objs) {
      if (root->dead_) continue;
      std::vector<GameObject*> tree;
      CollectTree(*root, tree);
      // Every hook in the tree runs before any of its objects is marked dead.
      for (GameObject* g : tree) RunDestroyHooks(*g);
      for (GameObject* g : tree) g->dead_ = true;
      // Detach the root from its parent or from the scene's roots.
      auto& siblings = root->transform_.parent_ ? root->transform_.parent_->children_ : roots_;
      // A child queued ahead of its parent is unlinked here, so the parent's tree, collected
      // afterwards, does not contain it again.
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform_), siblings.end());
      dying.insert(dying.end(), tree.begin(), tree.end());
    }
    // These lists do not own the components, so the dead ones must leave them before the memory is
    // released further down.
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->dead_; }),
                      components_.end());
    ForgetFromIndexes([](const Component* c, const void*) { return c->dead_; }, nullptr);
    for (auto& list : hookLists_)
      list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->dead_; }), list.end());
    Component::RunStateChanged();
    // Components destroyed on their own leave their (living) object now.
    for (Component* c : comps) {
      GameObject* owner = c->owner_;
      // A dead owner releases its components along with itself below; it still exists at this
      // point, so its flag can be read.
      if (owner->dead_) continue;
      auto& list = owner->components_;
      owner->ForgetLookups();
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    // What was kept of the trees' shape may point at the objects that go now.
    if (!dying.empty()) Transform::ShapeChanged();
    if (!dying.empty())
      objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& g) { return g->dead_; }),
                     objects_.end());
  }
}

// Moves the roots marked dontDestroyOnLoad to the next scene with their whole trees, without
// running destroy hooks on them, and destroys the rest. With no next scene, or when already marked
// for destruction, a kept root goes too.
void Scene::Unload(Scene* next) {
  // A copy, because the loop removes entries from roots_.
  const std::vector<GameObject*> roots = this->roots();
  for (GameObject* r : roots) {
    if (r->dontDestroyOnLoad && next && !r->destroyPending_) {
      std::vector<GameObject*> tree;
      CollectTree(*r, tree);
      std::unique_ptr<GameObject> rootOwned;
      std::vector<std::unique_ptr<GameObject>> rest;
      for (auto& owned : objects_) {
        if (std::find(tree.begin(), tree.end(), owned.get()) == tree.end()) continue;
        // The root is kept apart because AdoptTree enters only it among the new scene's roots.
        if (owned.get() == r) rootOwned = std::move(owned);
        else rest.push_back(std::move(owned));
      }
      // Moving the owners out left null entries, which later walks over objects_ would
      // dereference.
      objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
      components_.erase(std::remove_if(components_.begin(), components_.end(),
                                       [&](Component* c) {
                                         return std::find(tree.begin(), tree.end(), &c->gameObject()) != tree.end();
                                       }),
                        components_.end());
      ForgetFromIndexes(
          [](const Component* c, const void* t) {
            const auto& moving = *static_cast<const std::vector<GameObject*>*>(t);
            return std::find(moving.begin(), moving.end(), &c->gameObject()) != moving.end();
          },
          &tree);
      RebuildHookLists();
      roots_.erase(std::remove(roots_.begin(), roots_.end(), &r->transform_), roots_.end());
      next->AdoptTree(std::move(rootOwned), std::move(rest));
    } else {
      Destroy(*r);
    }
  }
  // Destroy only queued the others; their hooks and deletion happen here, before Unload returns.
  ProcessDestroyed();
}

// Parent and child links survive the move, so descendants need no linking. Registering each
// component again enters it in this scene's hook lists and indexes, behind those already there.
void Scene::AdoptTree(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants) {
  roots_.push_back(&root->transform_);
  std::vector<std::unique_ptr<GameObject>> all;
  all.push_back(std::move(root));
  for (auto& d : descendants) all.push_back(std::move(d));
  for (auto& g : all) {
    g->scene_ = this;
    for (auto& c : g->components_) Register(*c);
    objects_.push_back(std::move(g));
  }
}

}  // namespace engine
