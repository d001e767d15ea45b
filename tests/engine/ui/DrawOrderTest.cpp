/*
 * Loads one icon with two children and compares the names the canvas collects, which stand for the
 * drawing order. The canvas is asked straight after loading, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "support/TestGame.h"

namespace {

TEST(DrawOrder, ChildMarkedBehindItsParentIsDrawnFirst) {
  testing_support::TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera"}]},
    {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"Icon","components":[{"type":"RectTransform"},{"type":"Image"}],"children":[
        {"name":"Over","components":[{"type":"RectTransform"},{"type":"Image"}]},
        {"name":"Under","components":[{"type":"RectTransform"},{"type":"Image","behindParent":true}]}]}]}]})");
  std::vector<std::string> order;
  for (const auto& item : engine::FindObjectOfType<engine::Canvas>()->CollectGraphics())
    order.push_back(item.graphic->name());
  // Under is the later sibling in the scene, yet its behindParent flag puts it ahead of Icon;
  // Over, without the flag, follows its parent.
  EXPECT_EQ(order, (std::vector<std::string>{"Under", "Icon", "Over"}));
}

}  // namespace
