#include "game/blast/ChargeSteps.h"

namespace game {

// The ring grows by small float steps, so a hold of exactly 0.25 s lands a hair under 0.6;
// the bounds are inclusive and allow for that rounding.
constexpr float kBoundSlack = 1e-5f;

const ChargeStep& ChargeStepOf(float charge) {
  for (const ChargeStep& s : kChargeSteps)
    if (1 - charge <= s.shortfall + kBoundSlack) return s;
  return kChargeSteps.back();
}

const ChargeStep& ChargeStepOfValue(float step) {
  for (const ChargeStep& s : kChargeSteps)
    if (step >= s.step - kBoundSlack) return s;
  return kChargeSteps.back();
}

}  // namespace game
