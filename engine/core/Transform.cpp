/*
 * Keeps a node's local pose and works out its world pose from it and the parent's, so moving a
 * parent moves everything below. Setters taking world values convert them into the parent's space,
 * write the local fields and then discard the cached world pose. Changes that matter to layout
 * also mark the affected branch up to its root. Parent links and sibling lists, including the
 * scene's root list, change together here, because draw and search order follow them.
 */
#include "engine/core/Transform.h"

#include "engine/core/Angles.h"
#include "engine/core/Bits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Watchers may outlive the transform, so each is detached without a TransformChanged call; its
// later Unwatch then returns at once.
Transform::~Transform() {
  for (Watcher* w = watchers_; w;) {
    Watcher* next = w->next_;
    w->watched_ = nullptr;
    w->next_ = nullptr;
    w = next;
  }
}

void Transform::Watcher::Watch(Transform& t) {
  if (watched_ == &t) return;
  Unwatch();
  watched_ = &t;
  next_ = t.watchers_;
  t.watchers_ = this;
  // A new watcher is told at once, with no writer, so it looks at a transform that may never
  // change again.
  TransformChanged(nullptr);
}

void Transform::Watcher::Unwatch() {
  if (!watched_) return;
  // Walks the links rather than the nodes, so removing the head needs no separate case.
  for (Watcher** at = &watched_->watchers_; *at; at = &(*at)->next_)
    if (*at == this) {
      *at = next_;
      break;
    }
  watched_ = nullptr;
  next_ = nullptr;
}

void Transform::TellWatchers() {
  // A watcher may not change the list while it is told (it only notes that it must look).
  for (Watcher* w = watchers_; w; w = w->next_) w->TransformChanged(writer_);
}

// Scales, then turns in the XY plane, then moves. With scale 2, rotation 90 and position (5, 5,
// 0), local (1, 0, 0) becomes (2, 0), then (0, 2), then (5, 7, 0).
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  const glm::vec3 scale = lossyScale();
  const glm::vec2 r = Rotate({local.x * scale.x, local.y * scale.y}, rotation());
  const glm::vec3 p = position();
  return {p.x + r.x, p.y + r.y, p.z + local.z * scale.z};
}

namespace {
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }
}  // namespace

const Transform::Turned& Transform::WorldTurn() const {
  const float degrees = world().rotation;
  // Comparing bits instead of values lets a NaN angle match its own cached key.
  if (BitsOf<std::uint32_t>(degrees) != turn_.key) {
    const Turn t(degrees);
    turn_ = {BitsOf<std::uint32_t>(degrees), t.c, t.s};
  }
  return turn_;
}

const Transform::Turned& Transform::BackTurn() const {
  const float degrees = world().rotation;
  // The key is the world angle itself, although the stored sine and cosine belong to its negative.
  if (BitsOf<std::uint32_t>(degrees) != backTurn_.key) {
    const Turn t(-degrees);
    backTurn_ = {BitsOf<std::uint32_t>(degrees), t.c, t.s};
  }
  return backTurn_;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const World& w = this->world();
  const Turned& back = BackTurn();
  // As Rotate by the opposite of the world rotation.
  const glm::vec2 d{world.x - w.position.x, world.y - w.position.y};
  // Undoes TransformPoint in reverse order: move, turn, scale. An axis with zero scale gives 0,
  // since its original coordinate cannot be recovered.
  const glm::vec2 r{d.x * back.c - d.y * back.s, d.x * back.s + d.y * back.c};
  return {SafeDiv(r.x, w.scale.x), SafeDiv(r.y, w.scale.y), SafeDiv(world.z - w.position.z, w.scale.z)};
}

glm::vec2 Transform::TransformDirection(const glm::vec2& local) const { return Rotate(local, rotation()); }

// Asking the parent for its world pose first settles the chain above. Scales multiply axis by
// axis, so a turned, unevenly scaled parent causes no skew, and angles add without wrapping: 350
// and 20 give 370.
void Transform::WorkOutWorld() const {
  if (parent_) {
    const World& p = parent_->world();
    const Turned& turn = parent_->WorldTurn();
    world_.rotation = p.rotation + localRotation_;
    world_.scale = p.scale * localScale_;
    // As TransformPoint does (Rotate by the parent's world rotation), from the parent's world pose.
    const glm::vec2 v{localPosition_.x * p.scale.x, localPosition_.y * p.scale.y};
    const glm::vec2 r{v.x * turn.c - v.y * turn.s, v.x * turn.s + v.y * turn.c};
    world_.position = {p.position.x + r.x, p.position.y + r.y, p.position.z + localPosition_.z * p.scale.z};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldKnown_ = true;
}

// Descends through nodes outside layout until it meets one inside, which marks itself and its
// ancestors; nothing beneath that one is visited.
void Transform::MarkLayoutBelow() {
  for (Transform* c : children_) {
    if (c->inLayout_) c->MarkLayoutDirty();
    else if (!c->children_.empty()) c->MarkLayoutBelow();
  }
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touched();
}

// Keeps the world z. Outside layout, both local values are written before a single invalidation,
// instead of one for each setter.
void Transform::SetWorldPose(const glm::vec2& position, float degrees) {
  if (inLayout_ || layoutWriting_) {
    SetPosition({position.x, position.y, this->position().z});
    SetRotation(degrees);
    return;
  }
  const float z = this->position().z;
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint({position.x, position.y, z});
    localRotation_ = degrees - parent_->rotation();
  } else {
    localPosition_ = {position.x, position.y, z};
    localRotation_ = degrees;
  }
  // What SetPosition and SetRotation each do after their write (the second forgets nothing
  // more, and marks the same branches).
  ForgetWorld();
  if (!children_.empty()) MarkLayoutBelow();
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
  TurnedOrScaled();
}

void Transform::MarkLayoutDirty() {
  // Counted even when the branch is already marked and the walk below ends immediately.
  ++uiVersion_;
  // Stops at a branch already marked: everything above it is marked too.
  for (Transform* t = this; t && !t->layoutDirty_; t = t->parent_) t->layoutDirty_ = true;
}

// The list depends on the current parent_, so SetParent must call this once before changing it and
// again afterwards.
std::vector<Transform*>& Transform::siblings() const {
  return parent_ ? parent_->children_ : owner_.scene()->rootsMutable();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == this || (parent && parent->IsChildOf(*this))) return;  // no cycles
  // The world pose has to be read before parent_ changes, as it is derived from the old chain.
  const glm::vec3 worldPos = position();
  const float worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  auto& from = siblings();
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  parent_ = parent;
  siblings().push_back(this);
  ForgetWorld();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    // World scale 6 under a parent of scale 2 gives local 3. This direct write needs its own
    // ForgetWorld, as the setters above ran with the old local scale.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    ForgetWorld();
  }
  ShapeChanged();
  // Under a new parent the branch it joins must look at it (a mark left from the old branch
  // would stop the walk up at once).
  if (inLayout_) {
    layoutDirty_ = false;
    MarkLayoutDirty();
  } else {
    MarkLayoutBelow();
  }
  owner_.OnParentChanged();
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index];
}

// Each path part selects the first direct child of that name, without backtracking: for "A/B", if
// the first A has no B, a second A is not tried.
Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
  const auto& s = siblings();
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& s = siblings();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after removal, so the index is the final place: in A, B, C, D, moving A to 2 gives B,
  // C, A, D, and 9 becomes 3.
  index = std::clamp(index, 0, int(s.size()));
  s.insert(s.begin() + index, this);
  ShapeChanged();  // the order of children is part of the shape
}

// The size still counts this transform, so it is one too high; the clamp brings it to the last
// place.
void Transform::SetAsLastSibling() { SetSiblingIndex(int(siblings().size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace engine
