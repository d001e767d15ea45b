/*
 * Feeds good and bad outlines to a polygon collider and checks the log and whether a shape exists.
 * Outlines in a scene are judged at loading, with a line that gives the JSON path; outlines set by
 * code are judged at the next step, with a line that names the object. A refused outline leaves
 * the collider without a shape and is reported once, not again each frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestGame.h"

namespace {

using engine::PolygonCollider2D;
using testing_support::TestGame;

// Warnings and errors written so far (the engine also writes info lines as it starts).
int Problems() { return engine::log().Count("", engine::LogLevel::Warning); }

// The points are pasted in as raw JSON. Shard is the second object and the polygon its second
// component, so complaints carry the path /objects/1/components/1/points; reordering the scene
// changes that path.
std::string PolygonScene(const std::string& points) {
  return R"({"objects":[
    {"name":"Floor","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
    {"name":"Shard","position":[0,2],"components":[{"type":"Rigidbody2D"},{"type":"PolygonCollider2D","points":)" +
         points + "}]}]}";
}

TEST(PolygonCollider2D, DegenerateOutlineIsOneLineNamingFileAndPath) {
  struct Case {
    const char* name;
    const char* points;
    const char* problem;
  };
  // The last field is a piece of the message that tells the reasons apart. In "duplicates" the
  // first two points are equal and the last two 0.001 apart, so merging leaves two of the four.
  const Case cases[] = {
      {"collinear", "[[0,0],[1,1],[2,2],[3,3]]", "collinear"},
      {"two points", "[[0,0],[1,0]]", "at least 3 points"},
      {"nine points",
       "[[1,0],[0.77,0.64],[0.17,0.98],[-0.5,0.87],[-0.94,0.34],[-0.94,-0.34],[-0.5,-0.87],[0.17,-0.98],[0.77,-0.64]]",
       "at most 8"},
      {"duplicates", "[[0,0],[0,0],[1,1],[1,1.001]]", "distinct points"},
      {"all the same", "[[2,2],[2,2],[2,2]]", "distinct points"},
      {"concave", "[[0,0],[2,0],[2,2],[1,0.5],[0,2]]", "not convex"},
      {"no area", "[[0,0],[1,0],[0.5,0.00001]]", "collinear"},
      {"too big", "[[0,0],[3e38,0],[0,1]]", "is out of range"},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.LoadSceneJson(PolygonScene(c.points));
    EXPECT_EQ(Problems(), 1) << c.name;
    EXPECT_EQ(g.LogCount("test scene: /objects/1/components/1/points: degenerate polygon: "), 1) << c.name;
    EXPECT_EQ(g.LogCount(c.problem), 1) << c.name;
    // Gives the collider time to be built, which must not repeat the complaint made at loading.
    g.Frames(30);
    EXPECT_EQ(Problems(), 1) << "nothing more when it is built: " << c.name;
    EXPECT_FALSE(g.Find("Shard")->GetComponent<PolygonCollider2D>()->hasShape()) << c.name;
  }
}

TEST(PolygonCollider2D, WeldedOrCollinearExtraPointsStillMakeTheShape) {
  // A square written with a repeated corner and a point halfway along an edge.
  TestGame g;
  g.LoadSceneJson(PolygonScene("[[-0.5,-0.5],[0,-0.5],[0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]]"));
  EXPECT_EQ(Problems(), 0);
  auto* poly = g.Find("Shard")->GetComponent<PolygonCollider2D>();
  ASSERT_TRUE(poly->hasShape());
  // The square has an area of 1; the extra points must not change the mass.
  EXPECT_NEAR(g.Find("Shard")->GetComponent<engine::Rigidbody2D>()->mass(), 1, 1e-5);
  g.Frames(90);
  EXPECT_NEAR(g.Find("Shard")->transform().position().y, 0.5f, 0.02f) << "rests on the floor";
  EXPECT_NEAR(poly->bounds().size.x, 1, 1e-4);
}

TEST(PolygonCollider2D, OutlineSetByCodeIsCheckedWhenBuilt) {
  TestGame g;
  g.LoadSceneJson(PolygonScene("[[0,0],[1,0],[0,1]]"));
  auto* poly = g.Find("Shard")->GetComponent<PolygonCollider2D>();
  ASSERT_TRUE(poly->hasShape());
  // All three points lie on y = 0. Nothing is reported until the frame below builds the shape.
  poly->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  g.Frames(1);
  EXPECT_EQ(g.LogCount("PolygonCollider2D on 'Shard': degenerate polygon: the points are collinear"), 1);
  EXPECT_FALSE(poly->hasShape());
  // The refused outline must not be tried and reported again at each step.
  g.Frames(5);
  EXPECT_EQ(Problems(), 1);
  // A good outline brings the shape back, so a refusal is not final.
  poly->SetPoints({{-1, 0}, {1, 0}, {0, 1}});
  g.Frames(1);
  EXPECT_TRUE(poly->hasShape());
  // A valid outline flattened by the object's scale is refused too.
  g.Find("Shard")->transform().SetLocalScale({1, 0.00001f, 1});
  // The scale shrinks the triangle's height from 1 to 0.00001.
  g.Frames(1);
  EXPECT_FALSE(poly->hasShape());
  // The text stops before the reason, so it matches the first refusal as well as this one, which
  // makes two.
  EXPECT_EQ(g.LogCount("PolygonCollider2D on 'Shard': degenerate polygon"), 2);
}

TEST(PolygonCollider2D, WithoutPointsThereIsNoShapeAndNoComplaint) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Empty","components":[{"type":"PolygonCollider2D"}]}]})");
  g.Frames(3);
  EXPECT_EQ(Problems(), 0);
  EXPECT_FALSE(g.Find("Empty")->GetComponent<PolygonCollider2D>()->hasShape());
}

}  // namespace
