/*
 * Runs the life of an object's components: adding them, calling their hooks as activity changes,
 * and remembering type lookups. Activity flows down the tree, each object combining its own flag
 * with its parent's stored result. Hooks can change the very state being walked, so flags are set
 * before a hook is called and checked again after it. Changes to the component list must go
 * through ForgetLookups, or cached pointers would go stale.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

const std::string& GameObject::sourceFile() const {
  static const std::string none;
  return sourceFile_ ? *sourceFile_ : none;
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Reads the parent's stored flag instead of climbing the tree, so a parent must be refreshed
// before its children.
bool GameObject::ComputeActiveInHierarchy() const {
  if (!activeSelf_ || constructing_ || scene_->isPrototypeStore()) return false;
  const Transform* p = transform_.parent();
  return p ? p->gameObject().activeInHierarchy_ : true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

void GameObject::OnParentChanged() { RefreshActivation(); }

// Awake runs once, even for a disabled component when its object becomes active; OnEnable needs
// the component enabled too.
void GameObject::Activate(Component& c) {
  if (c.dead_) return;
  scene_->NoteStartable();
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have disabled the component, deactivated the object or enabled the component
  // already, so everything is tested afresh.
  if (c.enabled_ && !c.enableInEffect_ && activeInHierarchy_ && !c.dead_) {
    c.enableInEffect_ = true;
    c.OnEnable();
  }
}

void GameObject::Deactivate(Component& c) {
  // Pairs each OnDisable with an earlier OnEnable; a component that was never enabled gets
  // neither.
  if (!c.enableInEffect_) return;
  c.enableInEffect_ = false;
  c.OnDisable();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) b->StopAllCoroutines();
}

void GameObject::RefreshComponent(Component& c) {
  if (!activeInHierarchy_) return;
  if (c.enabled_) Activate(c);
  else Deactivate(c);
}

void GameObject::RefreshActivation() {
  const bool now = ComputeActiveInHierarchy();
  if (now == activeInHierarchy_) {
    return;
  }
  // Stored before any hook runs, since Activate and the children's own refresh read it.
  activeInHierarchy_ = now;
  Component::RunStateChanged();
  // Hooks may add components or change activation again: walk by index and re-check.
  for (size_t i = 0; i < components_.size(); ++i) {
    // A hook that flipped activity has already run a nested refresh with the new state, so
    // continuing here would undo it.
    if (activeInHierarchy_ != now) return;
    Component& c = *components_[i];
    if (now) Activate(c);
    else Deactivate(c);
  }
  if (activeInHierarchy_ != now) return;
  // A copy, because hooks may reparent children during the walk.
  const std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) child->gameObject().RefreshActivation();
}

// Returns null and changes nothing unless the object is still under construction and type derives
// from old's type.
std::unique_ptr<Component> GameObject::Specialise(Component& old, const TypeInfo& type) {
  const TypeInfo* from = old.typeInfo();
  if (!constructing_ || !type.create || !from || !type.IsA(*from)) return nullptr;
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &old; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> fresh = type.create();
  fresh->owner_ = this;
  fresh->enabled_ = old.enabled_;
  CloneContext none;  // references keep pointing where they point
  // Only the old type's fields are copied; those the derived type adds keep the values create gave
  // them.
  for (const FieldInfo* f : from->AllFields()) f->copy(*fresh, old, none);
  ForgetLookups();
  scene_->Reregister(old, *fresh);
  std::unique_ptr<Component> previous = std::move(*it);
  *it = std::move(fresh);
  previous->dead_ = true;
  return previous;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  return AddComponent(type.create());
}

// Null means the search must be run, whereas an entry with a null component is a remembered "has
// none".
const GameObject::Lookup* GameObject::FindCached(const void* key) const {
  const Lookup* found = nullptr;
  for (std::uint8_t i = 0; i < keptLookups_ && !found; ++i)
    if (lookups_[i].key == key) found = &lookups_[i];
  for (size_t i = 0; i < moreLookups_.size() && !found; ++i)
    if (moreLookups_[i].key == key) found = &moreLookups_[i];
  // A kept component destroyed since is asked again: another of the type may follow it.
  if (found && found->component && found->component->destroyPending()) return nullptr;
  return found;
}

size_t GameObject::ListOf(const void* key, void* (*cast)(Component*)) const {
  size_t at = 0;
  while (at < lists_.size() && lists_[at].key != key) ++at;
  // One version behind, so the new list is filled just below. At version 0 this wraps to the
  // largest value, which still differs.
  if (at == lists_.size()) lists_.push_back({key, componentsVersion_ - 1, {}});
  TypedList& list = lists_[at];
  if (list.version != componentsVersion_) {
    list.items.clear();
    for (const auto& c : components_)
      if (void* typed = cast(c.get())) list.items.push_back({key, c.get(), typed});
    list.version = componentsVersion_;
  }
  return at;
}

// An existing entry is overwritten, not added twice: FindCached stops at the first match and would
// keep meeting the one whose component is being destroyed.
void GameObject::RememberFound(const Lookup& found) const {
  for (std::uint8_t i = 0; i < keptLookups_; ++i)
    if (lookups_[i].key == found.key) {
      lookups_[i] = found;
      return;
    }
  for (Lookup& l : moreLookups_)
    if (l.key == found.key) {
      l = found;
      return;
    }
  if (keptLookups_ < kKeptLookups) lookups_[keptLookups_++] = found;
  else moreLookups_.push_back(found);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  ForgetLookups();
  components_.push_back(std::move(component));
  scene_->Register(*c);
  // On an inactive object the hooks wait until RefreshActivation turns it active.
  if (activeInHierarchy_) Activate(*c);
  return c;
}

}  // namespace engine
