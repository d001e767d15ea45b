#include "game/blast/ClearSpot.h"

#include <gtest/gtest.h>

namespace {

// A 16 x 8 screen around the origin with a bomb row at the top left and a skip button at
// the top right; a 2 x 0.4 bar set 1.8 above the finger.
const engine::Rect kScreen{-8, -4, 16, 8};
const std::vector<engine::Rect> kHud{{-8, 3, 5, 1}, {5, 3, 3, 1}};
constexpr glm::vec2 kBar{2, 0.4f};
constexpr float kOffset = 1.8f;

TEST(ClearSpot, AboveWhenThereIsRoomElseBelowAlwaysOnScreen) {
  struct Case {
    const char* name;
    glm::vec2 finger, centre;
  };
  const Case cases[] = {
      {"open sky: above", {0, 0}, {0, 1.8f}},
      {"near the top: below", {0, 3.2f}, {0, 1.4f}},
      {"under the skip button: below", {6, 1.6f}, {6, -0.2f}},
      {"under the bomb row: below", {-5, 1.5f}, {-5, -0.3f}},
      {"at the left edge: slid inside", {-7.9f, 0}, {-7, 1.8f}},
      {"at the right edge: slid inside", {7.95f, -1}, {7, 0.8f}},
      {"left edge under the bomb row: below and inside", {-7.8f, 1.5f}, {-7, -0.3f}},
      {"at the bottom: above", {0, -3.9f}, {0, -2.1f}},
  };
  for (const Case& c : cases) {
    const glm::vec2 at = game::ClearSpot(kScreen, kHud, c.finger, kBar, kOffset);
    EXPECT_NEAR(at.x, c.centre.x, 1e-4) << c.name;
    EXPECT_NEAR(at.y, c.centre.y, 1e-4) << c.name;
  }
}

TEST(ClearSpot, WithNoGoodSideTakesTheLesserHarmAndStaysOnScreen) {
  // A screen too short for the offset both ways: on screen wins over the buttons.
  const engine::Rect low{-8, -1, 16, 2};
  const glm::vec2 at = game::ClearSpot(low, {{-8, 0, 16, 1}}, {0, 0}, kBar, kOffset);
  EXPECT_GE(at.y - kBar.y / 2, low.yMin() - 1e-4);
  EXPECT_LE(at.y + kBar.y / 2, low.yMax() + 1e-4);
  // Wider than the screen: centred on it.
  EXPECT_NEAR(game::ClearSpot({-1, -4, 2, 8}, {}, {0.7f, 0}, kBar, kOffset).x, 0, 1e-4);
}

}  // namespace
