/*
 * Checks how panels and buttons move on screen, using one scene with a button inside a hidden
 * panel. The tests sample values a few frames into a movement, where they must lie between start
 * and end, and again after enough time for it to finish. This is what tells a tween from an
 * instant change, so the short and long waits are part of each check.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/PanelTween.h"
#include "game/menus/PressFeedback.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

const char kScene[] = R"({"objects":[{"template":"Templates/ModelData"},
  {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]},
  {"name":"EventSystem","components":[{"type":"EventSystem"}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Panel","active":false,"components":[{"type":"RectTransform","sizeDelta":[800,600]},{"type":"PanelTween"}],
     "children":[{"name":"Button","components":[{"type":"RectTransform","sizeDelta":[300,120]},{"type":"Image"},
        {"type":"Button"},{"type":"PressFeedback"}]}]}]}]})";

TEST(PanelTween, OpensAndClosesWithATweenNotACut) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Frames(1);
  engine::GameObject* panel = g.FindAny("Canvas/Panel");
  game::PanelTween::Show(panel);
  g.Frames(2);
  // The scene gives the panel no CanvasGroup, so the one found here was added at run time.
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 1.0f);  // on its way in
  EXPECT_LT(panel->transform().localScale().x, 1.0f);
  g.Seconds(0.4);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-4);

  game::PanelTween::Hide(panel);
  g.Frames(2);
  EXPECT_TRUE(panel->activeSelf());   // still fading out
  EXPECT_FALSE(group->interactable);  // but no longer taking taps
  // The button itself was not changed; it stops taking presses because the group above it is no
  // longer interactable.
  EXPECT_FALSE(g.FindAny("Canvas/Panel/Button")->GetComponent<engine::Button>()->IsInteractable());
  g.Seconds(0.4);
  EXPECT_FALSE(panel->activeSelf());
  // The scale is back at 1 once the panel is hidden, so closing leaves no shrunken panel behind.
  EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-4);

  // Shown again while closing: it opens from where it was.
  game::PanelTween::Show(panel);
  g.Seconds(0.4);
  // The second Show comes two frames into the closing. The deactivation that Hide was heading for
  // must not happen later, which is why the panel is checked only after the full time.
  game::PanelTween::Hide(panel);
  g.Frames(2);
  game::PanelTween::Show(panel);
  g.Seconds(0.5);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(group->interactable);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST(PressFeedback, AButtonShrinksWhileHeldAndSpringsBack) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.FindAny("Canvas/Panel")->SetActive(true);
  g.Seconds(0.5);
  engine::GameObject* button = g.FindAny("Canvas/Panel/Button");
  auto* feedback = button->GetComponent<game::PressFeedback>();
  int clicks = 0;
  button->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });
  const glm::vec3 at = button->transform().position();
  g.Press({at.x, at.y});
  g.Seconds(0.3);
  EXPECT_NEAR(feedback->shownScale(), feedback->pressedScale, 0.01f);
  EXPECT_NEAR(button->transform().localScale().x, feedback->pressedScale, 0.01f);
  g.Release({at.x, at.y});
  g.Frames(2);
  // The click counts right after the release, without waiting for the button to grow back.
  EXPECT_EQ(clicks, 1);
  g.Seconds(0.4);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 0.01f);
}

}  // namespace
