/*
 * Tests which UI objects the event system finds under a point. The fixture loads one scene of
 * overlapping plates, panels and groups, runs a frame and keeps the current event system. The
 * tests name points in canvas units from the canvas centre; these become world points around the
 * camera and then screen pixels for the raycast. Several tests change the scene and ask again
 * without running a frame, so the raycast has to work from the present state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestGame.h"

namespace {

using engine::EventSystem;
using testing_support::TestGame;

// World units per canvas unit: orthographicSize 5 shows 10 world units from top to bottom, and the
// canvas is 1080 units high. So 108 canvas units make one world unit.
constexpr float kUnit = 10.0f / 1080;

// A 400 x 200 plate in the middle with a badge over its right end, a hidden panel, and a
// second canvas on top holding a banner over the plate's upper half (y 0..100).
constexpr const char* kScene = R"({"objects":[
  {"name": "Main Camera", "tag": "MainCamera", "position": [2, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Plate", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"}],
     "children": [
       {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
          "sizeDelta": [100, 100]}, {"type": "Image"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [2000, 4000]}, {"type": "Image"}]},
    {"name": "Ghost", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500]},
       {"type": "Image", "raycastTarget": false}]},
    {"name": "Glass", "components": [{"type": "RectTransform", "anchoredPosition": [0, 500]},
       {"type": "CanvasGroup", "blocksRaycasts": false}], "children": [
       {"name": "Pane", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Faded", "components": [{"type": "RectTransform", "anchoredPosition": [300, -500]},
       {"type": "CanvasGroup", "alpha": 0}], "children": [
       {"name": "Pane", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
  {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Banner", "components": [{"type": "RectTransform", "anchoredPosition": [0, 50], "sizeDelta": [400, 100]},
       {"type": "Image"}]}]}
]})";

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.LoadSceneJson(kScene);
    g.Frames(1);
    events = EventSystem::current();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use events
    // without checking it for null.
    ASSERT_NE(events, nullptr);
  }
  // Screen pixels of a canvas point.
  glm::vec2 Screen(glm::vec2 canvas) { return g.ToScreen(glm::vec2(2, 1) + canvas * kUnit); }
  // Keeps the order RaycastAll returns, so a test can check which object is on top as well as
  // which are hit.
  std::vector<std::string> NamesAt(glm::vec2 canvas) {
    std::vector<std::string> out;
    for (engine::GameObject* o : events->RaycastAll(Screen(canvas))) out.push_back(o->name());
    return out;
  }

  TestGame g;
  // Borrowed from the loaded scene, not owned by the fixture; it is set anew for each test.
  EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, TouchOnTheUiIsOverItAndBesideItIsNot) {
  // Press takes a world point, so the camera's place (2, 1) is added here, while NamesAt goes on
  // to screen pixels. The point is on the plate (x -200..200, y -100..100) but below the banner,
  // which starts at y 0.
  g.Press(glm::vec2(2, 1) + glm::vec2(-150, -30) * kUnit);
  g.Frames(1);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_EQ(NamesAt({-150, -30}), std::vector<std::string>{"Plate"});
  // The first touch is ended and a frame run before the next press, so the second answer cannot
  // come from a touch still held on the plate.
  g.Release(glm::vec2(2, 1) + glm::vec2(-150, -30) * kUnit);
  g.Frames(1);

  // Just left of the plate's edge.
  g.Press(glm::vec2(2, 1) + glm::vec2(-210, -30) * kUnit);
  g.Frames(1);
  EXPECT_FALSE(events->IsPointerOverGameObject());
  EXPECT_TRUE(NamesAt({-210, -30}).empty());
}

TEST_F(EventSystemTest, TopmostComesFirst) {
  // The badge is a child of the plate, so it is drawn over it; the overlay canvas has a
  // higher order than the one holding both.
  EXPECT_EQ(NamesAt({190, 20}), (std::vector<std::string>{"Banner", "Badge", "Plate"}));
  // The badge is centred on the plate's right edge, x 200, and spans x 150..250. At 190 all three
  // overlap; 240 is past the plate and the banner, which both end at 200.
  EXPECT_EQ(NamesAt({240, 20}), std::vector<std::string>{"Badge"});
}

TEST_F(EventSystemTest, SkipsWhatDoesNotTakeTouches) {
  EXPECT_TRUE(NamesAt({0, -500}).empty()) << "raycastTarget off";
  EXPECT_TRUE(NamesAt({0, 500}).empty()) << "group that lets touches through";
  EXPECT_EQ(NamesAt({300, -500}), std::vector<std::string>{"Pane"}) << "a transparent group still takes touches";
  // The inactive Hidden panel spans y -2000..2000 and would cover this point, so the empty answer
  // also shows that inactive objects are skipped.
  EXPECT_TRUE(NamesAt({0, 1500}).empty()) << "outside every rect";
  // The hidden panel covers everything once shown.
  engine::GameObject& hidden = g.Find("Canvas")->transform().Find("Hidden")->gameObject();
  hidden.SetActive(true);
  EXPECT_EQ(NamesAt({0, 900}), std::vector<std::string>{"Hidden"});
  hidden.GetComponent<engine::Image>()->SetEnabled(false);
  EXPECT_TRUE(NamesAt({0, 900}).empty()) << "disabled image";
}

TEST_F(EventSystemTest, HitFollowsScaleAndMoves) {
  auto* plate = g.Find("Canvas/Plate");
  plate->transform().SetLocalScale({0.5f, 0.5f, 1});
  // At half scale the plate spans x -100..100, so -150 now misses it and -90 still hits. The
  // layout size is unchanged; the hit test has to take the scale into account.
  EXPECT_TRUE(NamesAt({-150, -30}).empty()) << "outside the half-size plate";
  EXPECT_EQ(NamesAt({-90, -30}), std::vector<std::string>{"Plate"});
  plate->transform().SetLocalScale({1, 1, 1});
  // Moves the plate to y -400..-200, clear of the banner, so the plate is the one name expected at
  // y -300.
  plate->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});
  EXPECT_EQ(NamesAt({-150, -300}), std::vector<std::string>{"Plate"});
  // The UI moves with the camera, so the same screen point still finds it.
  g.Find("Main Camera")->transform().SetPosition({40, 1, -10});
  EXPECT_EQ(events->RaycastAll(g.ToScreen(glm::vec2(40, 1) + glm::vec2(-150, -300) * kUnit)).size(), 1u);
}

}  // namespace
