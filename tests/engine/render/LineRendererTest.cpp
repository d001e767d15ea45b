/*
 * Loads a scene holding LineRenderer objects, runs a frame and reads pixels back at world points.
 * The tests cover the blend of width and colour along the line, points given in the object's own
 * space, and lines with no length.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "DrawnFrame.h"

namespace engine {
namespace {

using namespace render_test;
using testing_support::TestGame;

TEST(LineRendererTest, DrawsAQuadBetweenItsPointsWithTheirWidthAndColour) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(SceneWith(R"({"name": "Aim", "position": [5, 5], "components": [{"type": "LineRenderer",
      "positions": [[-2, 0], [2, 0]], "startWidth": 1, "endWidth": 0.2,
      "startColor": "#ff0000", "endColor": "#0000ff"}]})"));
  ASSERT_EQ(g.LogCount("test scene"), 0);
  g.Frames(1);
  // World points: the object's position plays no part.
  const Rgba start = WorldPixel(g, -1.9f, 0), end = WorldPixel(g, 1.9f, 0);
  // At x = -1.9 the line is 2.5% along, so red is still about 249 and blue about 6.
  EXPECT_GT(start.r, 230);
  EXPECT_LT(start.b, 25);
  EXPECT_GT(end.b, 230);
  EXPECT_LT(end.r, 25);
  // The width here is about 0.98, reaching 0.49 from the axis; at the other end 0.22 reaches only
  // 0.11.
  EXPECT_NE(WorldPixel(g, -1.9f, 0.4f), kBlack);  // wide at the start
  EXPECT_EQ(WorldPixel(g, 1.9f, 0.4f), kBlack);   // narrow at the end
  EXPECT_EQ(WorldPixel(g, 2.2f, 0), kBlack);
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(
      SceneWith(R"({"name": "Aim", "position": [1, 1], "rotation": 90, "components": [{"type": "LineRenderer",
      "useWorldSpace": false, "positions": [[0, 0], [2, 0]], "startWidth": 0.3, "endWidth": 0.3}]})"));
  g.Frames(1);
  // Turned by 90 degrees, local (2, 0) becomes (0, 2), so the line ends at (1, 3).
  EXPECT_EQ(WorldPixel(g, 1, 2.5f), kWhite);  // the line turned to point up
  EXPECT_EQ(WorldPixel(g, 2.5f, 1), kBlack);
  auto* line = g.Find("Aim")->GetComponent<LineRenderer>();
  line->SetPosition(1, {0, 2, 0});  // now towards the object's -x in the world
  g.Frames(1);
  EXPECT_EQ(WorldPixel(g, -0.5f, 1), kWhite);
}

TEST(LineRendererTest, DegenerateLinesDrawNothing) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  // A single point, and two equal points whose width of 3 would otherwise cover the origin.
  g.LoadSceneJson(SceneWith(R"({"name": "A", "components": [{"type": "LineRenderer", "positions": [[1, 1]]}]},
      {"name": "B", "components": [{"type": "LineRenderer", "positions": [[0, 0], [0, 0]], "startWidth": 3}]})"));
  g.Frames(1);
  EXPECT_EQ(WorldPixel(g, 0, 0), kBlack);
  EXPECT_EQ(WorldPixel(g, 1, 1), kBlack);
}

}  // namespace
}  // namespace engine
