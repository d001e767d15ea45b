/*
 * Checks how a sprite's fields, material and transform decide which part of its art appears and
 * where. The tests mostly draw art with a red left and a blue right half, so a single colour
 * sample tells both whether something was drawn and which side of the art it came from. The last
 * test draws nothing and checks the pixel-to-local mapping by numbers alone.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "DrawnFrame.h"

namespace engine {
namespace {

using namespace render_test;
using testing_support::TestGame;

// Halves: left half red, right half blue, one unit square at the origin.
TEST(SpriteRendererTest, FlipFillAndCutoffShowTheRightPartOfTheArt) {
  // FillBar keeps the left part of the drawn quad whichever way the art is flipped, so flipped art
  // at 0.5 leaves blue on the left. Cutoff follows the art: at 0.5 its red half stays and moves to
  // the right when flipped. A fill of 7 acts as full, as does a missing value, and the Default
  // shader ignores both numbers.
  const struct {
    const char* fields;
    Rgba left, right;
  } cases[] = {
      {R"("flipX": false)", kRed, kBlue},
      {R"("flipX": true)", kBlue, kRed},
      {R"("material": {"shader": "FillBar", "floats": {"_Fillpercentage": 0.5}})", kRed, kBlack},
      {R"("flipX": true, "material": {"shader": "FillBar", "floats": {"_Fillpercentage": 0.5}})", kBlue, kBlack},
      {R"("material": {"shader": "FillBar", "floats": {"_Fillpercentage": 0}})", kBlack, kBlack},
      {R"("material": {"shader": "FillBar", "floats": {"_Fillpercentage": 7}})", kRed, kBlue},
      {R"("material": {"shader": "FillBar"})", kRed, kBlue},
      {R"("material": {"shader": "Cutoff", "floats": {"_Cutoff": 0.5}})", kRed, kBlack},
      {R"("flipX": true, "material": {"shader": "Cutoff", "floats": {"_Cutoff": 0.5}})", kBlack, kRed},
      {R"("material": {"shader": "Default", "floats": {"_Fillpercentage": 0.5, "_Cutoff": 0.5}})", kRed, kBlue},
      {R"("color": "#00000000")", kBlack, kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
    g.LoadSceneJson(SceneWith(
        std::string(R"({"name": "Bar", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Halves", )") +
        c.fields + "}]}"));
    // Stops here if loading reported anything, since a rejected field would make the colours below
    // meaningless.
    ASSERT_EQ(g.LogCount("test scene"), 0);
    g.Frames(1);
    EXPECT_EQ(WorldPixel(g, -0.25f, 0), c.left);
    EXPECT_EQ(WorldPixel(g, 0.25f, 0), c.right);
    // The square ends at x = 0.5, so nothing may spill past it, not even with a fill of 7.
    EXPECT_EQ(WorldPixel(g, 0.6f, 0), kBlack);
  }
}

TEST(SpriteRendererTest, FillFollowsTheMaterialAtRunTime) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(SceneWith(R"({"name": "Bar", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Square",
      "material": {"shader": "FillBar", "floats": {"_Fillpercentage": 1}}}]})"));
  auto* r = g.Find("Bar")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(r->material.HasProperty("_Fillpercentage"));
  // Changed after loading, so the frame must use the material's current value and not the 1 from
  // the scene. The fill now ends at -0.5 + 0.25 = -0.25, between the two samples.
  r->material.SetFloat("_Fillpercentage", 0.25f);
  g.Frames(1);
  EXPECT_EQ(WorldPixel(g, -0.4f, 0), kWhite);
  EXPECT_EQ(WorldPixel(g, -0.1f, 0), kBlack);
}

TEST(SpriteRendererTest, SizeAndTheTransformChainPlaceTheQuad) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  // Turned a quarter counter-clockwise: the art's left (red) half points down.
  g.LoadSceneJson(SceneWith(R"({"name": "Pivot", "position": [0, 2], "rotation": 90, "children": [
        {"name": "Halves", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Halves"}]}]},
      {"name": "Wide", "position": [0, -2], "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Halves",
        "size": [2, 0.5]}]},
      {"name": "Mirrored", "position": [0, -4], "scale": [-1, 1, 1],
        "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Halves"}]})"));
  g.Frames(1);
  // The rotation and the position both sit on the parent, so the halves appear here only if the
  // whole chain is applied.
  EXPECT_EQ(WorldPixel(g, 0, 2 - 0.25f), kRed);
  EXPECT_EQ(WorldPixel(g, 0, 2 + 0.25f), kBlue);
  EXPECT_EQ(WorldPixel(g, -0.9f, -2), kRed);
  EXPECT_EQ(WorldPixel(g, 0.9f, -2), kBlue);
  // With a height of 0.5 the sprite reaches 0.25 above its centre. At its natural height of 1 it
  // would still cover this point.
  EXPECT_EQ(WorldPixel(g, 0, -2 + 0.4f), kBlack);
  // A negative x scale mirrors the art just as flipX does, so blue is on the left.
  EXPECT_EQ(WorldPixel(g, -0.25f, -4), kBlue);
  EXPECT_EQ(WorldPixel(g, 0.25f, -4), kRed);
}

// Maps art pixels, counted from the top left, to local units with y up. The art's 200 by 100
// pixels spread over the drawn size of 4 by 1, centred on the object.
TEST(SpriteRendererTest, PixelToLocalMatchesWhereThePixelIsDrawn) {
  TestGame g;
  g.LoadSceneJson(
      R"({"objects": [{"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/RightHalf",
      "flipY": true, "size": [4, 0]}]}]})");
  auto* r = g.Find("S")->GetComponent<SpriteRenderer>();
  EXPECT_FLOAT_EQ(r->drawnSize().x, 4.0f);
  // A size of 0 on one axis means that axis keeps the art's natural length, while the other is
  // still set to 4.
  EXPECT_FLOAT_EQ(r->drawnSize().y, 1.0f);  // its own height
  const glm::vec2 topLeft = r->PixelToLocal({0, 0}), bottomRight = r->PixelToLocal({200, 100});
  EXPECT_FLOAT_EQ(topLeft.x, -2.0f);
  // Without flipY the top row would be at +0.5; the flip puts it at -0.5 and the bottom row at
  // +0.5.
  EXPECT_FLOAT_EQ(topLeft.y, -0.5f);  // flipped upside down
  EXPECT_FLOAT_EQ(bottomRight.x, 2.0f);
  EXPECT_FLOAT_EQ(bottomRight.y, 0.5f);
}

}  // namespace
}  // namespace engine
