#include "engine/render/EmissionCycle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Frames of a 60 Hz game on looping cycles of a few lengths: every frame is one slice, or two
// where it crosses the end of the cycle; together the slices cover the frame exactly.
TEST(EmissionCycleTest, EachFrameIsOneSliceOrTwoAcrossTheEnd) {
  for (const float duration : {1.0f, 0.5f, 2.0f, 5.0f, 0.3f}) {
    SCOPED_TRACE(duration);
    float cycle = 0;
    int wraps = 0;
    for (int frame = 0; frame < 2000; ++frame) {
      float covered = 0;
      const int slices = WalkCycle(cycle, 1.0f / 60.0f, duration, true, [&](const CycleSlice& s) {
        EXPECT_LE(s.t0, s.t1);
        covered += s.t1 - s.t0;
        if (s.reachesEnd) ++wraps;
        return true;
      });
      ASSERT_LE(slices, 2) << "frame " << frame;
      EXPECT_NEAR(covered, 1.0f / 60.0f, 1e-5f);
    }
    EXPECT_NEAR(wraps, std::floor(2000.0f / 60.0f / duration), 1.0f);
  }
}

TEST(EmissionCycleTest, LongFramesWrapAndOneShotCyclesEnd) {
  struct Case {
    float start, seconds, duration;
    bool looping;
    int slices;
    float after;
  } cases[] = {
      {0.0f, 0.35f, 0.1f, true, 4, 0.05f},  // three whole cycles and a half
      {0.05f, 0.05f, 0.1f, true, 1, 0.0f},  // lands on the end: the next cycle begins
      {0.9f, 0.5f, 1.0f, false, 1, 1.0f},   // a one-shot cycle stops at its end
      {0.2f, 0.0f, 1.0f, true, 0, 0.2f},    // no time, no slice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.seconds << " of " << c.duration);
    float cycle = c.start;
    EXPECT_EQ(WalkCycle(cycle, c.seconds, c.duration, c.looping, [](const CycleSlice&) { return true; }), c.slices);
    EXPECT_NEAR(cycle, c.after, 1e-5f);
  }
  float cycle = 0;
  EXPECT_EQ(WalkCycle(
                cycle, 10.0f, 0.01f, true, [](const CycleSlice&) { return true; }, 50),
            50);
  cycle = 0;
  EXPECT_EQ(WalkCycle(cycle, 1.0f, 0.1f, true, [](const CycleSlice&) { return false; }), 1);
}

}  // namespace
}  // namespace engine
