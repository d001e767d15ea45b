#include "engine/ui/HorizontalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

// A row of three icons (100, 50 and 100 wide, 10 apart) under a canvas.
const char* kRow = R"({"objects":[
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Row", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
                                     {"type": "HorizontalLayoutGroup", "spacing": 10}],
       "children": [
         {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]},
         {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [50, 100]}]},
         {"name": "C", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]}]}]}]})";

std::vector<float> Places(TestGame& g, const std::vector<std::string>& names) {
  std::vector<float> out;
  for (const std::string& n : names)
    out.push_back(g.Find("Canvas/Row/" + n)->GetComponent<engine::RectTransform>()->anchoredPosition.x);
  return out;
}

// The row follows every change of its children: order, shown or hidden, scale, deletion.
TEST(HorizontalLayoutGroupTest, TheRowFollowsItsChildren) {
  TestGame g;
  g.LoadSceneJson(kRow);
  g.Frames(1);
  EXPECT_EQ(Places(g, {"A", "B", "C"}), (std::vector<float>{0, 110, 170}));

  g.Find("Canvas/Row/C")->transform().SetAsFirstSibling();
  g.Frames(1);
  EXPECT_EQ(Places(g, {"C", "A", "B"}), (std::vector<float>{0, 110, 220}));

  g.Find("Canvas/Row/A")->SetActive(false);
  g.Frames(1);
  EXPECT_EQ(Places(g, {"C", "B"}), (std::vector<float>{0, 110}));

  g.Find("Canvas/Row/C")->transform().SetLocalScale({2, 2, 1});
  g.Frames(1);
  EXPECT_EQ(Places(g, {"C", "B"}), (std::vector<float>{0, 210}));

  engine::Destroy(g.Find("Canvas/Row/C"));
  g.Frames(2);
  EXPECT_EQ(Places(g, {"B"}), (std::vector<float>{0}));
}

// A child stretched across the row is pinned to the row's left edge and measured again at
// its own size, so the next one follows it at once, not after the row's width.
TEST(HorizontalLayoutGroupTest, AStretchedChildIsMeasuredAtItsOwnSize) {
  TestGame g;
  g.LoadSceneJson(kRow);
  g.Frames(1);
  g.Find("Canvas/Row/B")->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  g.Find("Canvas/Row")->GetComponent<engine::HorizontalLayoutGroup>()->Layout();
  EXPECT_EQ(Places(g, {"A", "B", "C"}), (std::vector<float>{0, 110, 170}));
}

}  // namespace
