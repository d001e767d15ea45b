#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/play/GameManager.h"
#include "support/TestGame.h"

namespace {

TEST(SandboxFlow, NextOnTheWinPanelOpensTheFollowingSandbox) {
  struct Case {
    const char* scene;
    const char* next;
  };
  for (const Case& c : {Case{"Sandbox1", "Sandbox2"}, Case{"Sandbox2", "Sandbox3"}, Case{"Sandbox3", "Demo"}}) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.LoadScene(c.scene));
    g.Frames(1);
    engine::FindObjectOfType<game::GameManager>()->nextMenu->SetActive(true);
    engine::GameObject* next = g.scene().Find("PlayScene/Canvas/WinPanel/Card/Next");
    ASSERT_NE(next, nullptr) << c.scene;
    next->GetComponent<engine::Button>()->Click();
    g.Frames(1);
    EXPECT_EQ(g.engine().sceneName(), c.next);
    EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0) << c.scene;
  }
}

}  // namespace
