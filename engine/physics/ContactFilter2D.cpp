/*
 * Decides from a collider's trigger flag and its object's layer whether a query reports it, and
 * reads those settings from JSON. Reading works on a copy that replaces the caller's filter only
 * when no field failed.
 */
#include "engine/physics/ContactFilter2D.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

ContactFilter2D ContactFilter2D::NoFilter() {
  ContactFilter2D f;
  f.useTriggers = true;
  return f;
}

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
  if (!useTriggers && collider.isTrigger()) return false;
  if (useLayerMask) {
    const int layer = collider.gameObject().layer;
    // Shifting by a negative count or by more than 31 is undefined, so such a layer is refused
    // even when the mask is -1.
    if (layer < 0 || layer > 31) return false;
    // Mask 5 has bits 0 and 2: layer 2 gives 4 and passes, layer 1 gives 2 and is left out.
    if ((static_cast<unsigned>(layerMask) & (1u << unsigned(layer))) == 0) return false;
  }
  return true;
}

bool FieldCodec<ContactFilter2D>::Read(const nlohmann::json& j, ContactFilter2D& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a contact filter {\"useTriggers\", \"useLayerMask\", \"layerMask\"}");
    return false;
  }
  // Keys missing from the object keep the value `out` came in with.
  ContactFilter2D read = out;
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.Push(it.key());
    // The read stands left of `&& ok`, so it still runs, and reports its own errors, after an
    // earlier field failed.
    if (it.key() == "useTriggers") ok = FieldCodec<bool>::Read(it.value(), read.useTriggers, ctx) && ok;
    else if (it.key() == "useLayerMask") ok = FieldCodec<bool>::Read(it.value(), read.useLayerMask, ctx) && ok;
    else if (it.key() == "layerMask") {
      // Masks are bit patterns: any 32-bit value, written signed or not.
      const auto& v = it.value();
      const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= UINT32_MAX
                        : v.is_number_integer()
                            ? v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX
                            : false;
      if (fits) {
        // 4294967295 passes through the 32-bit unsigned type and becomes -1, the same mask as a
        // written -1.
        read.layerMask = v.is_number_unsigned() ? static_cast<int>(static_cast<std::uint32_t>(v.get<std::uint64_t>()))
                                                : static_cast<int>(v.get<std::int64_t>());
      } else {
        ctx.Error("expected a 32-bit integer mask");
        ok = false;
      }
    } else {
      ctx.Error("a contact filter has no field '" + it.key() + "'");
      ok = false;
    }
    ctx.Pop();
  }
  if (ok) out = read;
  return ok;
}

}  // namespace engine
