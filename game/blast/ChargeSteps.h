#pragma once
// The three steps of a blast's charge, in one table: how full the ring must be for each, and
// what the blast of that step shows and weighs. The indicator colours itself by it, the
// controllers read the step and the effects from it.
#include <array>

namespace game {

struct ChargeStep {
  float step;         // the force factor: 0.2, 0.4 or 1.0
  float shortfall;    // the step is reached when 1 - charge is at most this
  const char* key;    // of the blast's word in the translation table
  const char* label;  // shown when there is no table to read
  int fontSize;
  float shake;
  int strength;  // of the particle templates ("Explosion1_3")
  int clip;      // of the sound-table entry "explosion"
  float volume;
};

// From the full charge down; the last step takes every charge.
inline constexpr std::array<ChargeStep, 3> kChargeSteps{{
    {1.0f, 0.05f, "kaboom", "Kaboom!", 150, 0.1f, 3, 2, 1.0f},
    {0.4f, 0.4f, "boom", "Boom!", 130, 0.04f, 2, 1, 0.8f},
    {0.2f, 1.0f, "poof", "Poof!", 100, 0.02f, 1, 0, 0.2f},
}};

// The step a ring of this charge (0.4 to 1) has reached.
const ChargeStep& ChargeStepOf(float charge);
// The table's row of a step value (0.2, 0.4, 1.0), as the indicator reports it.
const ChargeStep& ChargeStepOfValue(float step);

}  // namespace game
