#pragma once
// Which colliders a query reports: triggers or not, and which layers (an object's `layer`
// selects bit 1 << layer of the mask). Authored as
//   {"useTriggers": true, "useLayerMask": true, "layerMask": 5}
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

class Collider2D;

struct ContactFilter2D {
  bool useTriggers = false;  // false: trigger colliders are left out
  bool useLayerMask = false;
  int layerMask = -1;

  // Everything, triggers included.
  static ContactFilter2D NoFilter();
  void SetLayerMask(int mask) {
    layerMask = mask;
    useLayerMask = true;
  }
  bool Accepts(const Collider2D& collider) const;
};

template <>
struct FieldCodec<ContactFilter2D> : PlainCopy<ContactFilter2D> {
  static bool Read(const nlohmann::json& j, ContactFilter2D& out, LoadContext& ctx);
};

}  // namespace engine
