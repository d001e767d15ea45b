/*
 * Turns linear progress into eased progress with one closed formula per curve, and lists the
 * curves by name for lookup. Input is clamped to 0..1 first, but the back curves leave that range
 * on output. A new curve needs both a case in the switch and a row in the table.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The usual overshoot of the back curves (about 10%).
constexpr float kBack = 1.70158f;
// One more than kBack, so the two terms differ by exactly 1 at the end of the curve.
constexpr float kBack3 = kBack + 1;
}  // namespace

float Evaluate(EaseType ease, float t) {
  if (!(t > 0)) t = 0;  // also catches NaN
  if (t > 1) t = 1;
  switch (ease) {
    case EaseType::Linear: return t;
    case EaseType::EaseInQuad: return t * t;
    // The ease-in curve turned around: at 0.25 it gives 1 - 0.5625 = 0.4375.
    case EaseType::EaseOutQuad: return 1 - (1 - t) * (1 - t);
    // Both halves meet at 0.5; at 0.75 the second gives 1 - 0.25 / 2 = 0.875.
    case EaseType::EaseInOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case EaseType::EaseInCubic: return t * t * t;
    case EaseType::EaseOutCubic: return 1 - std::pow(1 - t, 3.0f);
    case EaseType::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    // Dips below zero first: about -0.088 at 0.5.
    case EaseType::EaseInBack: return kBack3 * t * t * t - kBack * t * t;
    case EaseType::EaseOutBack: {
      // u runs from -1 to 0, so the result passes 1 before settling: about 1.088 at 0.5.
      const float u = t - 1;
      return 1 + kBack3 * u * u * u + kBack * u * u;
    }
  }
  // Reached only by a value without a case, which is then treated as linear.
  return t;
}

const std::vector<std::pair<std::string, EaseType>>& EnumNames<EaseType>::table() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::pair<std::string, EaseType>> names{{"Linear", EaseType::Linear},
                                                                   {"EaseInQuad", EaseType::EaseInQuad},
                                                                   {"EaseOutQuad", EaseType::EaseOutQuad},
                                                                   {"EaseInOutQuad", EaseType::EaseInOutQuad},
                                                                   {"EaseInCubic", EaseType::EaseInCubic},
                                                                   {"EaseOutCubic", EaseType::EaseOutCubic},
                                                                   {"EaseInOutCubic", EaseType::EaseInOutCubic},
                                                                   {"EaseInBack", EaseType::EaseInBack},
                                                                   {"EaseOutBack", EaseType::EaseOutBack}};
  return names;
}

}  // namespace engine
