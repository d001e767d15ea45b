#pragma once
// Position, rotation (degrees about z) and scale of an object, relative to its parent, and
// the ordered list of its children. 2D game: rotation is a single angle; z is kept for depth.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  // A part kept in step with the transform (a physics body or shape): told when the world pose
  // or scale changes, by its own values, a parent's or a new parent, so that it need look again
  // only then. `writer` is who wrote under a Quiet scope on this very transform, else null.
  class Watcher {
   public:
    Watcher() = default;
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    virtual void TransformChanged(const void* writer) = 0;

   protected:
    virtual ~Watcher() { Unwatch(); }
    // Told from now on; the watcher looks at the transform once first (it may have changed
    // unseen before).
    void Watch(Transform& t);
    void Unwatch();
    bool watching() const { return watched_ != nullptr; }

   private:
    friend class Transform;
    Transform* watched_ = nullptr;
    Watcher* next_ = nullptr;
  };
  // A watcher's own write (a body taking up its step): the watchers of this transform are told
  // with `writer` named, so that the writer and what follows it may pass; those below are told
  // as for any write.
  class Quiet {
   public:
    Quiet(Transform& t, const void* writer) : t_(t), was_(t.writer_) { t.writer_ = writer; }
    ~Quiet() { t_.writer_ = was_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

   private:
    Transform& t_;
    const void* was_;
  };

  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touched();
  }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    TurnedOrScaled();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    TurnedOrScaled();
  }

  // The world pose is worked out from the parents' when first asked after a change and kept
  // until this transform or one above it changes again.
  glm::vec3 position() const { return world().position; }
  float rotation() const { return world().rotation; }
  glm::vec3 lossyScale() const { return world().scale; }
  void SetPosition(const glm::vec3& world);
  void SetRotation(float worldDegrees);
  // Both at once, keeping the world depth: the same values as SetPosition then SetRotation,
  // for a body's pose taken up after every step.
  void SetWorldPose(const glm::vec2& position, float degrees);

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec2 TransformDirection(const glm::vec2& local) const;

  Transform* parent() const { return parent_; }
  // Moves this transform under a new parent (null: the scene root), appended as the last
  // child. With worldPositionStays the world pose is kept, else the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;
  Transform* root();

  // Counts every change of shape of the scenes' trees (a reparent, a reorder, a component
  // added or removed, objects deleted): what was worked out from the tree's shape holds
  // while it stays the same.
  static std::uint64_t shapeVersion() { return shapeVersion_; }
  static void ShapeChanged() { ++shapeVersion_; }
  // Counts every change of a UI element's place, turn or scale (the layout's own writes
  // included), of a plain object above UI elements, and every rect set anew (told by the
  // rect): what was measured of the UI holds while it and the camera stay the same.
  static std::uint64_t uiVersion() { return uiVersion_; }
  static void UIChanged() { ++uiVersion_; }

  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(const std::string& path) const;  // "A/B" below this transform
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // UI layout: a transform of a UI element says when it moves, and the canvas above lays out
  // only the branches that said so (the flag is set from here up to the roots).
  void SetInLayout(bool inLayout) { inLayout_ = inLayout; }
  bool inLayout() const { return inLayout_; }
  void MarkLayoutDirty();
  bool layoutDirty() const { return layoutDirty_; }
  void ClearLayoutDirty() { layoutDirty_ = false; }
  // The layout's own writes, which must not mark the element again.
  class LayoutWrite {
   public:
    explicit LayoutWrite(Transform& t) : t_(t), was_(t.layoutWriting_) { t.layoutWriting_ = true; }
    ~LayoutWrite() { t_.layoutWriting_ = was_; }
    LayoutWrite(const LayoutWrite&) = delete;
    LayoutWrite& operator=(const LayoutWrite&) = delete;

   private:
    Transform& t_;
    bool was_;
  };

 private:
  friend class GameObject;
  friend class Scene;
  std::vector<Transform*>& siblings() const;
  void Touched() {
    ForgetWorld();
    if (inLayout_) ++uiVersion_;
    if (layoutWriting_) return;
    if (inLayout_) MarkLayoutDirty();
    else if (!children_.empty()) MarkLayoutBelow();
  }
  // A UI element is laid out by its place alone: its own turn and scale move neither it nor
  // its children in its parent's or its own units (a twinkling star costs no layout).
  void TurnedOrScaled() {
    ForgetWorld();
    if (inLayout_) ++uiVersion_;
    if (layoutWriting_ || inLayout_) return;
    if (!children_.empty()) MarkLayoutBelow();
  }
  // A plain object moved: the UI elements below it (through other plain objects) are laid
  // out in its space, so their branches are marked.
  void MarkLayoutBelow();

  struct World {
    glm::vec3 position{0, 0, 0};
    float rotation = 0;
    glm::vec3 scale{1, 1, 1};
  };
  const World& world() const {
    if (!worldKnown_) WorkOutWorld();
    return world_;
  }
  void WorkOutWorld() const;
  // The cosine and sine of the world rotation (and of its opposite), kept while it stays the
  // same bit for bit: the children's poses are worked out with them at every move.
  struct Turned {
    std::uint32_t key = 0x7fc00000u;  // a NaN's bits: none kept yet
    float c = 1, s = 0;
  };
  const Turned& WorldTurn() const;
  const Turned& BackTurn() const;
  // Everything below a transform whose world pose is not known is not known either, so the
  // walk down stops there. Watchers are told when a known pose is forgotten; one whose pose is
  // not known has told them already, and they look at it (working it out) before it can be
  // forgotten again.
  void ForgetWorld() {
    if (!worldKnown_) return;
    worldKnown_ = false;
    if (watchers_) TellWatchers();
    for (Transform* c : children_) c->ForgetWorld();
  }
  void TellWatchers();

  GameObject& owner_;
  glm::vec3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  glm::vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool inLayout_ = false;
  bool layoutDirty_ = false;
  bool layoutWriting_ = false;  // inside a LayoutWrite
  mutable bool worldKnown_ = false;
  Watcher* watchers_ = nullptr;
  const void* writer_ = nullptr;  // inside a Quiet
  static inline std::uint64_t shapeVersion_ = 0;
  static inline std::uint64_t uiVersion_ = 0;
  mutable World world_;
  mutable Turned turn_, backTurn_;
};

}  // namespace engine
