/*
 * Presses the back key inside a level and follows the way out: the transition starts at once, the
 * menu is requested a little later, and the stored level stays as it was.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "game/data/StoreKeys.h"
#include "game/play/GameManager.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

TEST(BackToMenu, TheBackKeyLeavesTheLevelThroughTheTransitionOnce) {
  TestGame g;
  game::keys::Level.Write(3);
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"},
    {"template":"Templates/Play/PlayScene","set":[{"object":"GameManager","type":"GameManager","fields":{"editorMode":true}}]},
    {"name":"Level","components":[{"type":"LevelData","bombs":2}]},
    {"name":"T1","components":[{"type":"PointsCounter"}]},
    {"name":"Back","components":[{"type":"BackToMenu"}]}]})");
  g.Frames(1);
  auto* session = engine::FindObjectOfType<game::GameManager>();
  g.engine().input().BackPressed();
  g.Frames(1);
  EXPECT_EQ(session->transition->GetComponent<engine::Animator>()->currentState(), "Launch");
  g.engine().input().BackPressed();  // a second press while leaving changes nothing
  // The scene must still be there 0.5 s after the second press and be left by 0.7 s, so the menu
  // is not requested before the transition has had its time.
  g.Seconds(0.5);
  EXPECT_EQ(g.engine().sceneName(), "test scene");
  g.Seconds(0.2);
  // Counting exactly one refusal also shows that two presses lead to a single request.
  EXPECT_TRUE(g.engine().sceneName() == "MainMenu" || g.LogCount("scene 'MainMenu' is not part of the game") == 1);
  EXPECT_EQ(game::keys::Level.Read(), 3);
}

}  // namespace
