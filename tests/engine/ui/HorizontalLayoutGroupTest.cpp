#include "engine/ui/HorizontalLayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

// The row reads public numbers that anything may write: each write below, made between two
// frames, must be followed, and the row must match a fresh layout worked out here.
TEST(HorizontalLayoutGroupTest, TheRowFollowsEveryNumberItReads) {
  TestGame g;
  g.LoadSceneJson(kRow);
  g.Frames(1);
  auto* row = g.Find("Canvas/Row")->GetComponent<engine::HorizontalLayoutGroup>();
  // Found once: a hidden child is not found by name.
  std::map<std::string, engine::GameObject*> child;
  for (const char* name : {"A", "B", "C"}) child[name] = g.Find("Canvas/Row/" + std::string(name));
  auto rect = [&](const char* name) { return child[name]->GetComponent<engine::RectTransform>(); };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"as loaded", [] {}},
      {"a width written without the setter", [&] { rect("A")->sizeDelta.x = 70; }},
      {"a place written without the setter",
       [&] {
         rect("B")->anchoredPosition = {999, 5};
       }},
      {"a pivot written without the setter",
       [&] {
         rect("C")->pivot = {1, 1};
       }},
      {"anchors written without the setter",
       [&] {
         rect("B")->anchorMax = {1, 1};
       }},
      {"a child scaled",
       [&] {
         child["B"]->transform().SetLocalScale({3, 1, 1});
       }},
      {"a child moved by its Transform",
       [&] {
         child["C"]->transform().SetLocalPosition({40, 40, 0});
       }},
      {"the spacing", [&] { row->spacing = 25; }},
      {"the padding", [&] { row->paddingLeft = 8; }},
      {"centred", [&] { row->childAlignCenter = true; }},
      {"the centred row resized",
       [&] {
         g.Find("Canvas/Row")->GetComponent<engine::RectTransform>()->SetSizeDelta({900, 100});
       }},
      {"the centred row's width written without the setter",
       [&] { g.Find("Canvas/Row")->GetComponent<engine::RectTransform>()->sizeDelta.x = 500; }},
      {"a child hidden", [&] { child["A"]->SetActive(false); }},
      {"hidden child's width changed, then shown",
       [&] {
         rect("A")->sizeDelta.x = 30;
         child["A"]->SetActive(true);
       }},
  };
  for (const Step& step : steps) {
    step.change();
    g.Frames(1);
    // A fresh layout: left to right, each child's width times its scale, spacing between.
    float total = 0;
    int shown = 0;
    for (const char* name : {"A", "B", "C"}) {
      if (!child[name]->activeSelf()) continue;
      total += rect(name)->sizeDelta.x * child[name]->transform().localScale().x;
      ++shown;
    }
    total += row->spacing * float(shown - 1);
    const float ownWidth = g.Find("Canvas/Row")->GetComponent<engine::RectTransform>()->size().x;
    float x = row->childAlignCenter ? (ownWidth - total) / 2 : row->paddingLeft;
    for (const char* name : {"A", "B", "C"}) {
      if (!child[name]->activeSelf()) continue;
      engine::RectTransform* r = rect(name);
      EXPECT_EQ(r->anchoredPosition, glm::vec2(x, 0)) << step.what << ": " << name;
      EXPECT_EQ(r->anchorMin, glm::vec2(0, 0.5f)) << step.what << ": " << name;
      EXPECT_EQ(r->anchorMax, glm::vec2(0, 0.5f)) << step.what << ": " << name;
      EXPECT_EQ(r->pivot, glm::vec2(0, 0.5f)) << step.what << ": " << name;
      x += r->sizeDelta.x * child[name]->transform().localScale().x + row->spacing;
    }
  }
}

}  // namespace
