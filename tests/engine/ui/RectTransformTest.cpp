/*
 * Tests how anchors, pivots, sizes and parents turn into canvas rects and world positions. The
 * fixture wraps the given elements in a scene with a camera and a canvas, runs a frame so the
 * layout is done, and hands back one RectTransform. Expected places are worked out in canvas units
 * from the canvas centre, then scaled by kUnit and shifted by the camera's place. Later tests
 * change a transform, parent or camera and check the result at once or after further frames, which
 * shows whether the layout follows or wrongly overrides the change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestGame.h"

namespace {

using engine::RectTransform;
using testing_support::TestGame;

// The height is twice the camera's orthographicSize of 5; the width follows from a 960 x 540
// screen, about 17.78.
constexpr float kViewHeight = 10, kViewWidth = 10 * 960.0f / 540.0f;
constexpr float kUnit = kViewHeight / 1080;  // world units per canvas unit
// Must match the camera position in SceneWith. It is off the origin, so a result that leaves out
// the camera's place fails.
const glm::vec2 kCamera{2, 1};

// Takes one or more JSON objects separated by commas, which become the canvas' children.
std::string SceneWith(const std::string& elements) {
  return R"({"objects":[
    {"name": "Main Camera", "tag": "MainCamera", "position": [2, 1, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         elements + "]}]}";
}

// Compares x and y and leaves z out; the label tells apart several checks in one test.
void ExpectWorld(glm::vec3 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

class RectTransformTest : public ::testing::Test {
 protected:
  // The name is a path from the root, such as Canvas/Mid. Returns null if the object is not found
  // or has no RectTransform, so callers assert on the result before using it. The frame runs
  // first, so positions are already laid out.
  RectTransform* Load(const std::string& elements, const std::string& name) {
    g.LoadSceneJson(SceneWith(elements));
    g.Frames(1);
    engine::GameObject* o = g.Find(name);
    return o ? o->GetComponent<RectTransform>() : nullptr;
  }
  TestGame g;
};

// With no fields given, the anchors and pivot are at the centre, so the pivot falls on the canvas
// centre, which is the camera's place.
TEST_F(RectTransformTest, CentredElementSitsAtTheCameraCentre) {
  RectTransform* rt = Load(R"({"name": "Mid", "components": [{"type": "RectTransform"}]})", "Canvas/Mid");
  ASSERT_NE(rt, nullptr);
  ExpectWorld(rt->transform().position(), kCamera, "pivot");
}

TEST_F(RectTransformTest, TopLeftPivotSitsAtTheTopLeftOfTheView) {
  RectTransform* rt = Load(R"({"name": "Corner", "components": [{"type": "RectTransform",
      "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 100]}]})",
                           "Canvas/Corner");
  ASSERT_NE(rt, nullptr);
  const glm::vec2 topLeft{kCamera.x - kViewWidth / 2, kCamera.y + kViewHeight / 2};
  ExpectWorld(rt->transform().position(), topLeft, "pivot");
  glm::vec3 corners[4];
  rt->worldCorners(corners);
  // Corner 3 is the top left and corner 1 the bottom right. With the pivot at the top left, the
  // rect runs 200 units right and 100 down from it, about 1.85 by 0.93 world units.
  ExpectWorld(corners[3], topLeft, "top-left corner");
  ExpectWorld(corners[1], topLeft + glm::vec2(200 * kUnit, -100 * kUnit), "bottom-right corner");
}

struct LayoutCase {
  const char* name;
  const char* component;  // RectTransform fields
  engine::Rect rect;      // expected, canvas space (the canvas is 1920 x 1080 around the origin)
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RectLayout : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, LaysOutInCanvasSpace) {
  const LayoutCase& c = GetParam();
  // The case's fields follow a comma in the JSON, so they must not be empty.
  RectTransform* rt =
      Load(std::string(R"({"name": "E", "components": [{"type": "RectTransform", )") + c.component + "}]}", "Canvas/E");
  ASSERT_NE(rt, nullptr);
  const engine::Rect r = rt->rect();
  EXPECT_NEAR(r.x, c.rect.x, 1e-3);
  EXPECT_NEAR(r.y, c.rect.y, 1e-3);
  EXPECT_NEAR(r.width, c.rect.width, 1e-3);
  EXPECT_NEAR(r.height, c.rect.height, 1e-3);
  // The Transform agrees with the rect: the pivot is where rect() puts it.
  const glm::vec2 pivotCanvas{r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
  ExpectWorld(rt->transform().position(), kCamera + pivotCanvas * kUnit, "pivot in the world");
}

// The size is the span between the anchors plus sizeDelta: Stretch gives 1920 - 100 = 1820 by 1080
// - 100 = 980. The rect then starts at the pivot's place minus pivot times size. In BottomRight
// the pivot is at (960 - 20, -540 + 30) = (940, -510), and a pivot x of 1 takes off the whole
// width: 940 - 200 = 740.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{"Centre", R"("sizeDelta": [300, 200])", {-150, -100, 300, 200}},
        LayoutCase{"CentreOffset", R"("sizeDelta": [300, 200], "anchoredPosition": [50, -40])", {-100, -140, 300, 200}},
        LayoutCase{"Stretch",
                   R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100])",
                   {-910, -490, 1820, 980}},
        LayoutCase{
            "BottomRight",
            R"("anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 100], "anchoredPosition": [-20, 30])",
            {960 - 220, -540 + 30, 200, 100}},
        LayoutCase{"TopStrip",
                   R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 150])",
                   {-960, 540 - 150, 1920, 150}},
        LayoutCase{"PivotOffCentre", R"("pivot": [0, 0], "sizeDelta": [100, 100])", {0, 0, 100, 100}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST_F(RectTransformTest, ChildIsLaidOutInItsParentRect) {
  RectTransform* child = Load(R"({"name": "Panel", "components": [{"type": "RectTransform",
        "sizeDelta": [600, 400], "anchoredPosition": [100, 200]}],
      "children": [{"name": "Close", "components": [{"type": "RectTransform",
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [80, 80]}]}]})",
                              "Canvas/Panel/Close");
  ASSERT_NE(child, nullptr);
  // The panel spans x -200..400, y 0..400; the close box hangs in its top-right corner.
  const engine::Rect r = child->rect();
  // The box is 80 wide and high with its pivot at its own top right, so it starts at 400 - 80 =
  // 320 on both axes.
  EXPECT_NEAR(r.x, 320, 1e-3);
  EXPECT_NEAR(r.y, 320, 1e-3);
  ExpectWorld(child->transform().position(), kCamera + glm::vec2(400, 400) * kUnit, "close pivot");

  // Moving or resizing the parent carries the child along.
  auto* panel = g.Find("Canvas/Panel")->GetComponent<RectTransform>();
  // No frame runs between these setters and the checks, so each setter has to take effect on the
  // child by the time its place is read. Centred on the origin, the 600 x 400 panel has its corner
  // at (300, 200).
  panel->SetAnchoredPosition({0, 0});
  ExpectWorld(child->worldPosition(), kCamera + glm::vec2(300, 200) * kUnit, "after the panel moved");
  // The panel grows evenly about its centred pivot, so its right edge goes from 300 to 500 and its
  // top stays at 200.
  panel->SetSizeDelta({1000, 400});
  ExpectWorld(child->transform().position(), kCamera + glm::vec2(500, 200) * kUnit, "after the panel grew");
  // A new pivot moves the panel's rect (now 0..1000 x 0..400) and the child with it, at once.
  panel->SetPivot({0, 0});
  ExpectWorld(child->transform().position(), kCamera + glm::vec2(1000, 400) * kUnit, "after the pivot changed");
}

TEST_F(RectTransformTest, WorldPositionRoundTripsThroughAnchoredPosition) {
  RectTransform* rt = Load(R"({"name": "Panel", "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100]}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform",
        "anchorMin": [0, 1], "anchorMax": [0, 1]}]}]})",
                           "Canvas/Panel/Icon");
  ASSERT_NE(rt, nullptr);
  const glm::vec3 target{3.1f, -2.2f, 0};
  // Has to move the Transform and rewrite anchoredPosition to match. If the two disagreed, a later
  // layout could carry the icon off the target, which is what the check after two frames looks
  // for.
  rt->SetWorldPosition(target);
  ExpectWorld(rt->transform().position(), {target.x, target.y}, "at once");
  g.Frames(2);
  ExpectWorld(rt->transform().position(), {target.x, target.y}, "after frames");

  // Panel pivot: bottom-left of the canvas plus (100, 100); the icon's anchor is the
  // panel's top-left corner, (-50, +50) from the panel's pivot.
  const glm::vec2 panelPivot = glm::vec2(-960 + 100, -540 + 100);
  // The way back from world to anchored position: offset from the camera in canvas units, minus
  // the panel's pivot, minus the anchor's offset in the panel. For x: 1.1 * 108 = 118.8, plus 860,
  // plus 50 = 1028.8. For y: -345.6 + 440 - 50 = 44.4.
  const glm::vec2 expected = (glm::vec2(target.x, target.y) - kCamera) / kUnit - panelPivot - glm::vec2(-50, 50);
  // The tolerance is wider than for world positions, because dividing by kUnit multiplies a
  // rounding error by 108.
  EXPECT_NEAR(rt->anchoredPosition.x, expected.x, 1e-2);
  EXPECT_NEAR(rt->anchoredPosition.y, expected.y, 1e-2);

  // The camera moving moves the whole UI with it.
  g.Find("Main Camera")->transform().SetPosition({12, 1, -10});
  // The camera went from x 2 to x 12, so the icon's world x grows by 10; the canvas takes up the
  // camera's move during this frame.
  g.Frames(1);
  ExpectWorld(rt->transform().position(), {target.x + 10, target.y}, "after the camera moved");
}

TEST_F(RectTransformTest, MovingTheTransformIsTakenAsTheNewPlace) {
  RectTransform* rt = Load(R"({"name": "Token", "components": [{"type": "RectTransform"}]})", "Canvas/Token");
  ASSERT_NE(rt, nullptr);
  // The target is 0.5 right of and 1 below the camera, which is (54, -108) in canvas units. The
  // layout must read this back into anchoredPosition; laying out from the old value would return
  // the token to the centre.
  rt->transform().SetPosition({2.5f, 0, 0});
  g.Frames(1);  // the canvas lays out again
  ExpectWorld(rt->transform().position(), {2.5f, 0}, "kept");
  EXPECT_NEAR(rt->anchoredPosition.x, 0.5f / kUnit, 1e-2);
  EXPECT_NEAR(rt->anchoredPosition.y, -1 / kUnit, 1e-2);
}

// The canvas lays out only what moved; an element given a new parent is one of those.
TEST_F(RectTransformTest, AnElementMovedToAnotherParentIsLaidOutThere) {
  RectTransform* close = Load(R"({"name": "Left", "components": [{"type": "RectTransform",
        "sizeDelta": [400, 400], "anchoredPosition": [-500, 0]}],
      "children": [{"name": "Close", "components": [{"type": "RectTransform",
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [80, 80]}]}]},
    {"name": "Right", "components": [{"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [500, 0]}]})",
                              "Canvas/Left/Close");
  ASSERT_NE(close, nullptr);
  // The left panel is centred at x -500 and 400 wide and high, so its top-right corner is (-300,
  // 200).
  ExpectWorld(close->transform().position(), kCamera + glm::vec2(-300, 200) * kUnit, "in the left panel");
  g.Frames(3);  // nothing moved: the place stays
  ExpectWorld(close->transform().position(), kCamera + glm::vec2(-300, 200) * kUnit, "still");
  close->transform().SetParent(&g.Find("Canvas/Right")->transform(), false);
  g.Frames(1);
  // The same anchors now refer to the right panel: centre x 500 plus half of 200 gives the corner
  // (600, 100).
  ExpectWorld(close->transform().position(), kCamera + glm::vec2(600, 100) * kUnit, "in the right panel");
}

// A plain object (no rect of its own) between two elements: the element below is laid out in
// the panel's rect, so moving the plain object by code must not carry it off its place.
TEST_F(RectTransformTest, AnElementUnderAMovedPlainObjectKeepsItsPlace) {
  RectTransform* badge = Load(R"({"name": "Panel", "components": [{"type": "RectTransform",
        "sizeDelta": [400, 400], "anchoredPosition": [-200, 0]}],
      "children": [{"name": "Holder", "children": [{"name": "Badge", "components": [{"type": "RectTransform",
        "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [50, 50]}]}]}]})",
                              "Canvas/Panel/Holder/Badge");
  ASSERT_NE(badge, nullptr);
  // The panel spans x -400..0 and y -200..200. The badge's anchor is the top-right corner and its
  // pivot is centred, so the pivot lies right on (0, 200).
  const glm::vec2 corner = kCamera + glm::vec2(0, 200) * kUnit;
  ExpectWorld(badge->transform().position(), corner, "at the panel's corner");
  engine::Transform& holder = g.Find("Canvas/Panel/Holder")->transform();
  holder.SetLocalPosition({300, -100, 0});
  g.Frames(1);
  ExpectWorld(badge->transform().position(), corner, "after the holder moved");
  // The badge's local place is relative to the holder, so the layout has to work it out again
  // through the holder's shift, turn and scale together to keep the same world point.
  holder.SetLocalScale({2, 2, 1});
  holder.SetLocalRotation(30);
  g.Frames(1);
  ExpectWorld(badge->transform().position(), corner, "after the holder turned and grew");
}

TEST_F(RectTransformTest, ScaledParentScalesWorldCornersButNotTheLayoutRect) {
  RectTransform* rt = Load(R"({"name": "Popup", "scale": 0.5, "components": [{"type": "RectTransform",
        "sizeDelta": [400, 400]}],
      "children": [{"name": "Body", "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]})",
                           "Canvas/Popup/Body");
  ASSERT_NE(rt, nullptr);
  glm::vec3 corners[4];
  rt->worldCorners(corners);
  // Corners 0 and 2 are opposite, so their x distance is the width in the world: 400 units at the
  // popup's scale of 0.5 is 200. rect() stays in layout units and still says 400.
  EXPECT_NEAR(corners[2].x - corners[0].x, 200 * kUnit, 1e-4);
  EXPECT_NEAR(rt->rect().width, 400, 1e-3);
}

// Turning and scaling an element moves neither it nor its children in canvas units (a
// twinkling star): nothing is queued for the canvas' layout, and the children follow.
TEST_F(RectTransformTest, AnElementThatTurnsAndGrowsQueuesNoLayout) {
  RectTransform* icon = Load(R"({"name": "Star", "components": [{"type": "RectTransform",
        "sizeDelta": [200, 100], "anchoredPosition": [100, 0]}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform",
        "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [10, 10]}]}]})",
                             "Canvas/Star/Icon");
  ASSERT_NE(icon, nullptr);
  engine::Transform& star = g.Find("Canvas/Star")->transform();
  engine::Transform& canvas = g.Find("Canvas")->transform();
  const glm::vec2 pivot = kCamera + glm::vec2(100, 0) * kUnit;
  ExpectWorld(icon->transform().position(), pivot + glm::vec2(100, 50) * kUnit, "at the star's corner");
  star.SetLocalScale({2, 2, 1});
  star.SetLocalRotation(90);
  // Asked before the next frame, so a flag raised by the scale or the rotation would still be
  // seen, on the star itself or on the canvas above it.
  EXPECT_FALSE(star.layoutDirty());
  EXPECT_FALSE(canvas.layoutDirty());
  g.Frames(1);
  ExpectWorld(star.position(), pivot, "the star in place");
  // The icon's offset (100, 50) doubles to (200, 100), and a quarter turn counterclockwise takes
  // (x, y) to (-y, x): (-100, 200).
  ExpectWorld(icon->transform().position(), pivot + glm::vec2(-100, 200) * kUnit, "turned and twice as far");
  // Moving it does queue its branch.
  star.SetLocalPosition(star.localPosition() + glm::vec3(1, 0, 0));
  // The move is made on the star but the flag is read on the canvas, so marking a branch must
  // reach up to its canvas.
  EXPECT_TRUE(canvas.layoutDirty());
}

}  // namespace
