#pragma once
// A stamp that changes whenever a transform's world pose or scale may have changed (its own
// values, a parent's, a new parent): what was worked out from the pose holds while the stamp
// is the same. Stamps are drawn from one clock, so two stamps never match by accident, even
// for a new object at a freed one's address. The pose must be read (worked out) after the
// stamp is taken for the next change to show: a transform tells only when a known pose is
// forgotten.
#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

class PoseStamp final : public Transform::Watcher {
 public:
  PoseStamp() = default;
  ~PoseStamp() override = default;

  // The stamp of `t` now (followed from the first call on; a new transform starts anew).
  std::uint64_t Of(Transform& t) {
    // A transform that died let its watchers go, so one at its address is followed anew.
    if (!watching() || followed_ != &t) {
      followed_ = &t;
      Watch(t);
    }
    return stamp_;
  }

 private:
  void TransformChanged(const void*) override { stamp_ = ++clock_; }

  const Transform* followed_ = nullptr;
  std::uint64_t stamp_ = 0;
  static inline std::uint64_t clock_ = 0;
};

}  // namespace engine
