/*
 * Compares Evaluate with known points of the curves, then with properties they share. One table
 * pins single values, including times outside 0..1, and a second checks both ends of nine curves.
 * The last test samples curves across their span to see how far they leave 0..1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace {

using engine::EaseType;
using engine::Evaluate;

struct EaseCase {
  const char* name;
  EaseType ease;
  float t;
  float expected;
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, HasItsValue) { EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-4); }

// In-out quad is 2 t^2 up to the half and its mirror image after it: 2 * 0.0625 = 0.125 at a
// quarter, 1 - 0.125 = 0.875 at three quarters. The clamp rows use back curves, where a missing
// clamp is plain: in-back at 4 would give about 145.7, not 1.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurve,
    ::testing::Values(EaseCase{"LinearMid", EaseType::Linear, 0.3f, 0.3f},
                      EaseCase{"InCubicMid", EaseType::EaseInCubic, 0.5f, 0.125f},
                      EaseCase{"OutCubicMid", EaseType::EaseOutCubic, 0.5f, 0.875f},
                      EaseCase{"InOutQuadQuarter", EaseType::EaseInOutQuad, 0.25f, 0.125f},
                      EaseCase{"InOutQuadHalf", EaseType::EaseInOutQuad, 0.5f, 0.5f},
                      EaseCase{"InOutQuadThreeQuarters", EaseType::EaseInOutQuad, 0.75f, 0.875f},
                      // c3 t^3 - c1 t^2 with c1 = 1.70158, c3 = c1 + 1
                      EaseCase{"InBackHalf", EaseType::EaseInBack, 0.5f, 2.70158f / 8 - 1.70158f / 4},
                      EaseCase{"OutBackHalf", EaseType::EaseOutBack, 0.5f, 1 - 2.70158f / 8 + 1.70158f / 4},
                      EaseCase{"BeforeStartClamps", EaseType::EaseOutBack, -3.0f, 0.0f},
                      EaseCase{"AfterEndClamps", EaseType::EaseInBack, 4.0f, 1.0f}),
    [](const ::testing::TestParamInfo<EaseCase>& param) { return std::string(param.param.name); });

class EaseEnds : public ::testing::TestWithParam<EaseType> {};

TEST_P(EaseEnds, StartAtZeroAndEndAtOne) {
  EXPECT_NEAR(Evaluate(GetParam(), 0), 0, 1e-6);
  EXPECT_NEAR(Evaluate(GetParam(), 1), 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(All, EaseEnds,
                         ::testing::Values(EaseType::Linear, EaseType::EaseInQuad, EaseType::EaseOutQuad,
                                           EaseType::EaseInOutQuad, EaseType::EaseInCubic, EaseType::EaseOutCubic,
                                           EaseType::EaseInOutCubic, EaseType::EaseInBack, EaseType::EaseOutBack));

// In-back is lowest at t = 2 c1 / (3 c3), about 0.42, where it is -0.1. Out-back mirrors it and
// peaks at 1.1. Steps of 0.001 land close enough to both for the 0.002 tolerance.
TEST(Ease, BackCurvesOvershootByAboutTenPercent) {
  float highest = 0, lowest = 0;
  for (int i = 0; i <= 1000; ++i) {
    highest = std::max(highest, Evaluate(EaseType::EaseOutBack, float(i) / 1000));
    lowest = std::min(lowest, Evaluate(EaseType::EaseInBack, float(i) / 1000));
  }
  EXPECT_NEAR(highest, 1.1f, 0.002f);
  EXPECT_NEAR(lowest, -0.1f, 0.002f);
  // The other curves stay inside 0..1.
  for (int i = 0; i <= 100; ++i) {
    const float v = Evaluate(EaseType::EaseInOutQuad, float(i) / 100);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
}

}  // namespace
