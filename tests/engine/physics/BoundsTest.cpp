/*
 * Checks the box type's derived corners, closest point and overlap test on flat boxes.
 */
#include <gtest/gtest.h>

#include "engine/physics/Bounds.h"

namespace {

using engine::Bounds;

TEST(Bounds, ClosestPointClampsToTheBoxAndKeepsPointsInside) {
  const Bounds b({1, 2, 0}, {4, 2, 0});
  // Size is the full width and extents half of it: x runs from 1 - 2 = -1 to 1 + 2 = 3.
  EXPECT_EQ(b.min, glm::vec3(-1, 1, 0));
  EXPECT_EQ(b.max, glm::vec3(3, 3, 0));
  EXPECT_EQ(b.extents, glm::vec3(2, 1, 0));
  struct Case {
    glm::vec3 p, expected;
  };
  const Case cases[] = {
      {{0, 2, 0}, {0, 2, 0}},     // inside
      {{3, 3, 0}, {3, 3, 0}},     // on a corner
      {{10, 2, 0}, {3, 2, 0}},    // right of it
      {{-5, -5, 0}, {-1, 1, 0}},  // below left
      {{0, 2, 4}, {0, 2, 0}},     // off the flat box in depth
  };
  for (const Case& c : cases) EXPECT_EQ(b.ClosestPoint(c.p), c.expected);
}

TEST(Bounds, FromMinMaxAndIntersects) {
  const Bounds a = Bounds::FromMinMax({0, 0, 0}, {2, 2, 0});
  EXPECT_EQ(a.center, glm::vec3(1, 1, 0));
  EXPECT_EQ(a.size, glm::vec3(2, 2, 0));
  // Sharing just the corner (2, 2) counts as intersecting; a gap of 0.1 in x is enough to separate
  // boxes that overlap in y.
  EXPECT_TRUE(a.Intersects(Bounds::FromMinMax({2, 2, 0}, {3, 3, 0})));
  EXPECT_FALSE(a.Intersects(Bounds::FromMinMax({2.1f, 0, 0}, {3, 3, 0})));
}

}  // namespace
