#pragma once
// Easing curves of tweens and animator keys: t in 0..1 to progress (0 at the start, 1 at
// the end; the back curves go past the ends on the way).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

enum class EaseType {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInBack,
  EaseOutBack,
};

// t is clamped to 0..1 first.
float Evaluate(EaseType ease, float t);

template <>
struct EnumNames<EaseType> {
  static const std::vector<std::pair<std::string, EaseType>>& table();
};

}  // namespace engine
