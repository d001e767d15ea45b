#pragma once
// A part of an object: engine parts (bodies, sprites, sources) and the game's behaviours.
// Every hook is virtual and empty; a component overrides only what it uses. Hooks run on
// the main thread in the frame order of the engine.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // True once destroyed (the object or this component), though still alive this frame.
  bool destroyPending() const;

  // The registered type of this component's dynamic class (null for unregistered types).
  const TypeInfo* typeInfo() const;

  template <class T>
  T* GetComponent() const;

  // The per-frame hooks (and the contact that stays). The engine calls them only on components
  // that may override them: the empty base version notes that this component's type has
  // none, and the hook is not offered to it again.
  enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kCollisionStayHook = 8 };
  bool mayRun(FrameHook hook) const { return !(emptyHooks_ & hook); }
  // Counts every change of which components a frame walk calls: one started, enabled or
  // disabled, shown or hidden, destroyed, added, or a hook list changed. The walks keep the
  // list of those they call while it stays the same.
  static std::uint64_t runVersion() { return runVersion_; }
  static void RunStateChanged() { ++runVersion_; }
  // The hooks whose empty base version ran since the last TakeEmptyHooksSeen: a walk asks
  // once at its end, not after every call, whether its list may have entries to drop.
  static std::uint8_t TakeEmptyHooksSeen(FrameHook hook) {
    const std::uint8_t seen = emptyHooksSeen_ & hook;
    emptyHooksSeen_ &= std::uint8_t(~hook);
    return seen;
  }

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { NoteEmpty(kUpdateHook); }
  virtual void FixedUpdate() { NoteEmpty(kFixedUpdateHook); }
  virtual void LateUpdate() { NoteEmpty(kLateUpdateHook); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) { emptyHooks_ |= kCollisionStayHook; }
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  // The object was just copied and placed at a given world pose, before its creation hooks.
  virtual void OnPlacedByCopy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableInEffect_ = false;  // OnEnable ran and OnDisable has not
  bool destroyPending_ = false;
  bool dead_ = false;            // being deleted at the end of the frame
  std::uint8_t emptyHooks_ = 0;  // FrameHook bits whose base (empty) version ran
  static inline std::uint64_t runVersion_ = 0;
  static inline std::uint8_t emptyHooksSeen_ = 0;
  void NoteEmpty(FrameHook hook) {
    emptyHooks_ |= hook;
    emptyHooksSeen_ |= hook;
  }
};

}  // namespace engine

#include "engine/core/GameObject.h"

// Asked for every component at every frame hook: inline.
inline bool engine::Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
inline bool engine::Component::destroyPending() const { return destroyPending_ || owner_->destroyPending(); }

template <class T>
T* engine::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
