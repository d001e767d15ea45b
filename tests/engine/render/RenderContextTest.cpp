/*
 * Checks the render context's geometry and drawing calls against independent answers: the camera's
 * own mapping, the Transform chain, and pixels read back from a software-rendered screen. Tests
 * that need a view load a scene with a camera and ask the renderer for a context; those that need
 * only the maths build a RenderContext by hand. Drawing tests run a frame first and then sample
 * the result by world position or by pixel. Each test, and each case within the table-driven ones,
 * has its own TestGame, so no scene carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "DrawnFrame.h"

namespace engine {
namespace {

using namespace render_test;
using testing_support::TestGame;

// The renderer's mapping and the camera's screen mapping are the same view, SDL rows down.
TEST(RenderContextTest, WorldToPixelAgreesWithTheCamera) {
  const struct {
    glm::vec3 camera;
    float size;
  } views[] = {{{0, 0, -10}, 5}, {{3, -2, -10}, 5}, {{-1.5f, 7, 0}, 2.5f}, {{0, 0, -10}, 12}};
  // The last point lies far outside some of these views, so the mapping must not clamp to the
  // screen. With the first camera, (10, -30) lands at pixel (1230, 3360).
  const glm::vec2 points[] = {{0, 0}, {1, 2}, {-2.5f, 4.75f}, {10, -30}};
  for (const auto& v : views) {
    TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
    g.LoadSceneJson(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    cam->transform().SetPosition(v.camera);
    cam->orthographicSize = v.size;
    const RenderContext ctx = g.engine().renderer()->MakeContext();
    ASSERT_EQ(ctx.screen, glm::ivec2(540, 960));
    // The orthographic size is half the visible height in world units, so size 5 on 960 rows gives
    // 96 pixels per unit and size 12 gives 40.
    EXPECT_FLOAT_EQ(ctx.pixelsPerUnit(), 960 / (2 * v.size));
    for (const glm::vec2& p : points) {
      SCOPED_TRACE(testing::Message() << "camera " << v.camera.x << "," << v.camera.y << " size " << v.size << " point "
                                      << p.x << "," << p.y);
      // Example: camera (3, -2) with size 5 puts point (1, 2) at x = 270 - 2 * 96 = 78 and row 480
      // - 4 * 96 = 96.
      const glm::vec2 px = ctx.WorldToPixel({p.x, p.y, 0});
      const glm::vec3 screen = cam->WorldToScreenPoint({p.x, p.y, 0});
      EXPECT_NEAR(px.x, screen.x, 1e-3);
      // The camera counts rows up from the bottom and the context counts them down from the top,
      // so one is 960 minus the other. The same flip is needed before handing a pixel back to the
      // camera.
      EXPECT_NEAR(px.y, 960 - screen.y, 1e-3);
      const glm::vec3 back = cam->ScreenToWorldPoint({px.x, 960 - px.y, 0});
      EXPECT_NEAR(back.x, p.x, 1e-4);
      EXPECT_NEAR(back.y, p.y, 1e-4);
      // PixelToWorld takes the context's own pixel without a flip and must undo WorldToPixel.
      const glm::vec3 mine = ctx.PixelToWorld(px);
      EXPECT_NEAR(mine.x, p.x, 1e-4);
      EXPECT_NEAR(mine.y, p.y, 1e-4);
    }
  }
}

// A context that has been given nothing but a screen size falls back to 96 pixels per unit here,
// centred on (270, 480). World y = 5 is therefore the top row: 480 - 5 * 96 = 0.
TEST(RenderContextTest, WithoutACameraTheViewIsTenUnitsHighAroundTheOrigin) {
  RenderContext ctx;
  ctx.screen = {540, 960};
  const glm::vec2 mid = ctx.WorldToPixel({0, 0, 0}), top = ctx.WorldToPixel({0, 5, 0});
  EXPECT_FLOAT_EQ(mid.x, 270);
  EXPECT_FLOAT_EQ(mid.y, 480);
  EXPECT_FLOAT_EQ(top.y, 0);
}

// None of these objects has a body, so there is nothing to interpolate and the drawn pose has to
// equal the Transform's. Uneven scales under rotated parents make the order of scaling, turning
// and moving matter; the angles add up to 30, 75 and 65 degrees down the chain.
TEST(RenderContextTest, DrawnPoseComposesTheChainLikeTheTransform) {
  TestGame g;
  g.LoadSceneJson(R"({"objects": [{"name": "Root", "position": [1, 2, 3], "rotation": 30, "scale": [2, 0.5, 1],
      "children": [{"name": "Arm", "position": [1, 1], "rotation": 45, "scale": [1, 3, 1],
        "children": [{"name": "Hand", "position": [0.5, -2, 1], "rotation": -10}]}]}]})");
  RenderContext ctx;
  for (const char* path : {"Root", "Root/Arm", "Root/Arm/Hand"}) {
    SCOPED_TRACE(path);
    const Transform& t = g.Find(path)->transform();
    glm::vec3 pos, scale;
    float rot = 0;
    ctx.DrawnPose(t, pos, rot, scale);
    const glm::vec3 want = t.position();
    EXPECT_NEAR(pos.x, want.x, 1e-5);
    EXPECT_NEAR(pos.y, want.y, 1e-5);
    EXPECT_NEAR(pos.z, want.z, 1e-5);
    EXPECT_NEAR(rot, t.rotation(), 1e-4);
    EXPECT_NEAR(scale.x, t.lossyScale().x, 1e-6);
    EXPECT_NEAR(scale.y, t.lossyScale().y, 1e-6);
  }
}

TEST(RenderContextTest, QuadsAndTrianglesBlendTheirColour) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(SceneWith(""));
  // Runs before the direct draws so that they land on top of a finished, cleared frame, whose
  // background is still expected above the quad at the end.
  g.Frames(1);
  RenderContext ctx = g.engine().renderer()->MakeContext();
  const glm::vec2 quad[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  ctx.DrawQuad(nullptr, quad, {1, 0, 0, 1});
  ctx.DrawQuad(nullptr, quad, {0, 0, 1, 0.5f});  // half over the red
  // Vertices are given in screen pixels, not world units, with colours as bytes. The triangle sits
  // in the top left corner, well away from the quads in the middle.
  std::vector<SDL_Vertex> tri = {
      {{0, 0}, {0, 255, 0, 255}, {0, 0}}, {{40, 0}, {0, 255, 0, 255}, {0, 0}}, {{0, 40}, {0, 255, 0, 255}, {0, 0}}};
  ctx.DrawTriangles(tri, nullptr);
  // Half-transparent blue over opaque red leaves half of each: 0.5 * 255 is 127.5, and the margin
  // of 2 allows for rounding. Swapping the two quads would give plain red.
  const Rgba mixed = WorldPixel(g, 0, 0);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_EQ(mixed.g, 0);
  EXPECT_NEAR(mixed.b, 128, 2);
  EXPECT_EQ(PixelAt(Drawn(g), 5, 5), (Rgba{0, 255, 0, 255}));
  // The quad ends at y = 1, so y = 1.5 still shows the background.
  EXPECT_EQ(WorldPixel(g, 0, 1.5f), kBlack);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A falling body is drawn between its last two steps; what hangs below it comes along.
TEST(RenderContextTest, BodiesAndTheirChildrenAreDrawnInterpolated) {
  TestGame g(1, 1.0f / 50.0f);  // frames longer than a physics step: the pose lands between steps
  g.LoadSceneJson(R"({"objects": [{"name": "Crate", "position": [0, 10], "rotation": 30,
      "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]}],
      "children": [{"name": "Label", "position": [2, 0]}]}]})");
  // Lets the crate gather enough speed that a single step's fall is well above the 1e-3 margin
  // used below.
  g.Frames(20);
  const Transform& crate = g.Find("Crate")->transform();
  const Transform& label = g.Find("Crate/Label")->transform();
  RenderContext ctx;
  glm::vec3 now, before, labelBefore, scale;
  float rot = 0, rotBefore = 0, labelRot = 0;
  // Alpha picks the point between the last two physics steps: 1 is the newest, 0 the one before.
  ctx.alpha = 1;
  ctx.DrawnPose(crate, now, rot, scale);
  EXPECT_NEAR(now.y, crate.position().y, 1e-4);  // the latest step is where the transform is
  ctx.alpha = 0;
  ctx.DrawnPose(crate, before, rotBefore, scale);
  EXPECT_GT(before.y, now.y + 1e-3);  // a step earlier it was higher
  ctx.DrawnPose(label, labelBefore, labelRot, scale);
  const float rad = rotBefore * 3.14159265f / 180;
  // The label sits 2 units along the crate's local x axis, so its place follows from the crate's
  // earlier position and angle. At 30 degrees the offset would be (1.73, 1).
  EXPECT_NEAR(labelBefore.x, before.x + 2 * std::cos(rad), 1e-4);
  EXPECT_NEAR(labelBefore.y, before.y + 2 * std::sin(rad), 1e-4);
  EXPECT_NEAR(labelRot, rotBefore, 1e-4);
  // The label has no body of its own, yet it must be drawn away from its current Transform
  // position, because the parent's earlier pose carries it.
  EXPECT_NE(labelBefore.y, label.position().y);
}

// A backdrop seen from close up reaches far past the screen; the software renderer gets it
// cut to the screen and in tiles, with the picture where it belongs.
TEST(RenderContextTest, AHugeSpriteSeenFromCloseIsDrawnWhereItBelongs) {
  // Two sample points per case, a and b, each with the colour expected there.
  struct Case {
    float x, size;  // the sprite's middle (red left of it, blue right) and its size
    glm::vec2 a;
    Rgba atA;
    glm::vec2 b;
    Rgba atB;
  };
  // The screen shows about 2.81 units either side of the origin and 5 up and down. In the first
  // case the colour border at x = 0.5 is visible and the samples lie 0.4 to each side of it. In
  // the second the sprite spans -350 to 50, so the screen lies wholly in its right half and both
  // samples, near opposite corners, are blue. The third is the mirror case and is red.
  for (const Case& c :
       {Case{0.5f, 40, {0.1f, 4}, kRed, {0.9f, -4}, kBlue}, Case{-150, 400, {-2.7f, -4.9f}, kBlue, {2.7f, 4.9f}, kBlue},
        Case{150, 400, {-2.7f, 4.9f}, kRed, {2.7f, -4.9f}, kRed}}) {
    SCOPED_TRACE(c.x);
    TestGame g(1, 1.0f / 60.0f, true, kScreen);
    g.LoadSceneJson(
        SceneWith(R"({"name": "Backdrop", "position": [)" + std::to_string(c.x) +
                  R"(, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Halves", "size": [)" +
                  std::to_string(c.size) + "," + std::to_string(c.size) + "]}]}"));
    g.Frames(1);
    EXPECT_EQ(WorldPixel(g, c.a.x, c.a.y), c.atA);
    EXPECT_EQ(WorldPixel(g, c.b.x, c.b.y), c.atB);
  }
}

}  // namespace
}  // namespace engine
