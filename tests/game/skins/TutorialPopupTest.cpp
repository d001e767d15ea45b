/*
 * Checks the popup that gives 300 money, first alone in a minimal scene and then where play
 * reaches it. Both tests write the stored keys before loading, accept the gift, and read back the
 * money and the event count.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/data/StoreKeys.h"
#include "game/services/Analytics.h"
#include "game/skins/TutorialPopup.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;
namespace keys = game::keys;

int Sent(const std::string& event) {
  int n = 0;
  for (const auto& e : game::Analytics::Sent()) n += e.name == event;
  return n;
}

TEST(TutorialPopup, TheGiftOfThreeHundredIsGivenOnceAndTheEventSentEveryTime) {
  TestGame g;
  game::Analytics::ClearSent();
  keys::Money.Write(120);
  g.LoadSceneJson(R"({"objects":[{"name":"Popup","components":[{"type":"TutorialPopup"}]}]})");
  g.Frames(1);
  auto* popup = engine::FindObjectOfType<game::TutorialPopup>();
  ASSERT_NE(popup, nullptr);
  popup->AcceptButtonNormal();
  g.Frames(1);
  // 120 + 300 = 420; the second accept further down must leave this sum alone.
  EXPECT_EQ(keys::Money.Read(), 420);
  EXPECT_EQ(keys::FirstGiveMoney.Read(), 1);
  EXPECT_EQ(Sent("08_OkExplosionTypes"), 1);
  EXPECT_FALSE(g.FindAny("Popup")->activeSelf());
  EXPECT_EQ(keys::TutorialSkins1.Read(), 1) << "the skins tutorial is due at the next main menu";

  keys::TutorialSkins1.Write(2);  // done meanwhile
  // Accepting hid the object without destroying it, so popup is still valid and can be accepted
  // again.
  g.FindAny("Popup")->SetActive(true);
  popup->AcceptButtonNormal();
  EXPECT_EQ(keys::Money.Read(), 420);
  EXPECT_EQ(Sent("08_OkExplosionTypes"), 2);
  // The second accept must not put the finished tutorial back to 1.
  EXPECT_EQ(keys::TutorialSkins1.Read(), 2);
}

// Where a player meets the blast types: the normal mode's tutorial card leads to them once,
// on its second level; the other modes' cards close at once.
TEST(TutorialPopup, TheNormalModesTutorialLeadsToTheBlastTypesAndTheirGift) {
  struct Case {
    const char* mode;
    const char* scene;
    int level;
    bool types;
  };
  // Normal mode at level 2 shows the types after Ok, rescue at level 1 does not; that pass ends at
  // the continue below.
  for (const Case& c : {Case{"normal", "Game", 2, true}, Case{"rescue", "GameRescue", 1, false}}) {
    SCOPED_TRACE(c.mode);
    TestGame g;
    game::Analytics::ClearSent();
    keys::Level.Write(c.level);
    keys::Mode.Write(c.mode);
    keys::Money.Write(40);
    ASSERT_TRUE(g.LoadScene(c.scene));
    g.Frames(2);
    ASSERT_NE(g.Find("PlayScene/Canvas/Tutorial/Card"), nullptr);
    ASSERT_TRUE(g.Find("PlayScene/Canvas/Tutorial/Card/Ok")->GetComponent<engine::Button>()->Click());
    g.Frames(1);
    EXPECT_EQ(g.Find("PlayScene/Canvas/Tutorial/Card"), nullptr);
    engine::GameObject* accept = g.Find("PlayScene/Canvas/Tutorial/Types/Accept");
    EXPECT_EQ(accept != nullptr, c.types);
    if (!accept) continue;
    ASSERT_TRUE(accept->GetComponent<engine::Button>()->Click());
    g.Frames(1);
    // Ok removed just the card; accepting removes the whole tutorial.
    EXPECT_EQ(g.Find("PlayScene/Canvas/Tutorial"), nullptr);
    // The 40 written above plus the gift of 300.
    EXPECT_EQ(keys::Money.Read(), 340);
    EXPECT_EQ(Sent("08_OkExplosionTypes"), 1);
  }
}

}  // namespace
