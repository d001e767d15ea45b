/*
 * Clicks the real buttons of the sandbox scenes and checks that each plays the covering transition
 * and then opens the right scene about a second later. Next walks through the four sandboxes and
 * ends at the demo, while restart and retry reopen the same one.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/play/GameManager.h"
#include "support/TestGame.h"

namespace {

TEST(SandboxFlow, NextAndRestartPlayTheTransitionThenOpenTheirSandbox) {
  struct Case {
    const char* scene;
    const char* button;
    const char* opens;
  };
  for (const Case& c :
       {Case{"Sandbox1", "WinPanel/Card/Next", "Sandbox2"}, Case{"Sandbox2", "WinPanel/Card/Next", "Sandbox3"},
        Case{"Sandbox3", "WinPanel/Card/Next", "Sandbox4"}, Case{"Sandbox4", "WinPanel/Card/Next", "Demo"},
        Case{"Sandbox2", "WinPanel/Card/Restart", "Sandbox2"}, Case{"Sandbox3", "RetryMenu/Card/Retry", "Sandbox3"},
        Case{"Sandbox1", "HUD/Restart", "Sandbox1"}, Case{"Sandbox4", "HUD/Menu", "Demo"}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    testing_support::TestGame g;
    ASSERT_TRUE(g.LoadScene(c.scene));
    g.Frames(1);
    // A Ref turns false once its object is destroyed. Where a sandbox reopens itself the scene
    // name stays the same, so this is the only proof of a reload.
    engine::Ref<game::GameManager> manager = engine::FindObjectOfType<game::GameManager>();
    // Both panels are shown by hand, as no level is played here to bring them up.
    manager->nextMenu->SetActive(true);
    manager->retryMenu->SetActive(true);
    engine::GameObject* button = g.scene().Find(std::string("PlayScene/Canvas/") + c.button);
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->Click();
    g.Frames(1);
    EXPECT_EQ(manager->transition->GetComponent<engine::Animator>()->currentState(), "Launch");
    g.Seconds(0.9);  // covered, and still the same session
    EXPECT_TRUE(manager);
    g.Seconds(0.2);
    EXPECT_EQ(g.engine().sceneName(), c.opens);
    EXPECT_FALSE(manager);  // a fresh session
    EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
  }
}

}  // namespace
