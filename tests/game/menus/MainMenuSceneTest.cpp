/*
 * Drives the real "MainMenu" scene by touch and checks both what the player would see and what
 * ends up in the store. The fixture writes optional progress first, then loads the scene and lets
 * its opening pass, so labels and locks are built from that progress. The tests tap objects by
 * their path in the scene, let time run while panels switch, then look at open panels, label texts
 * and stored keys. The waits matter: a tap on an object that is not active in the hierarchy fails.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/data/TranslateThisText.h"
#include "game/menus/HandlerButtonLvl.h"
#include "game/menus/MenuManager.h"
#include "game/services/Ads.h"
#include "game/services/LocalAdOverlay.h"
#include "support/TestGame.h"

namespace {

using game::MenuManager;
using testing_support::TestGame;
namespace keys = game::keys;

// The real menu, tapped like a player would: touch 0 down and up on a button.
struct MainMenu {
  TestGame g;
  explicit MainMenu(void (*progress)() = nullptr) {
    // g is a member, so it is fully built before this body runs and the progress is written with a
    // game already in place. Loading comes second so that the menu finds the finished progress
    // when it is created.
    if (progress) progress();
    EXPECT_TRUE(g.LoadScene("MainMenu"));
    g.Seconds(0.7);  // the curtain opens
  }
  void Tap(const std::string& path) {
    engine::GameObject* target = g.FindAny(path);
    // A failed ASSERT leaves only Tap, not the test that called it: the failure is recorded and
    // the test goes on with its next line.
    ASSERT_NE(target, nullptr) << path;
    ASSERT_TRUE(target->activeInHierarchy()) << path;
    const glm::vec3 at = target->transform().position();
    g.Press({at.x, at.y});
    // The touch is held across frames rather than going down and up in one, and the frames after
    // the release let the click be handled before Tap returns.
    g.Frames(2);
    g.Release({at.x, at.y});
    g.Frames(2);
  }
  std::string Label(const std::string& path) { return g.FindAny(path)->GetComponent<engine::Text>()->text(); }
  bool Open(const std::string& path) { return MenuManager::IsOpen(g.FindAny(path)); }
};

void SomeProgress() {
  keys::TutorialNormal.Write(1);
  keys::Money.Write(1234);
  // The stars label shows 13 for this progress, so a result of 4 counts as 3 stars and a result of
  // 2 as 1: 4 x 3 + 1 = 13.
  for (int n = 1; n <= 4; ++n) keys::LevelResult(n, "normal").Write(4);  // 12 stars
  keys::LevelResult(1, "rescue").Write(2);                               // 1 more
}

TEST(MainMenuScene, ShowsTheMoneyAndStarsAndALevelButtonStartsItsLevel) {
  MainMenu m(SomeProgress);
  EXPECT_EQ(m.Label("Canvas/TopBar/MoneyPill/Money"), "$ 1234");
  EXPECT_EQ(m.Label("Canvas/TopBar/StarsPill/Stars"), "13");
  m.Tap("Canvas/Main/Modes");
  m.g.Seconds(0.4);
  EXPECT_TRUE(m.Open("Canvas/Modes"));
  EXPECT_FALSE(m.Open("Canvas/Main"));
  // Rescue needs 12 stars: open; oneshot needs more: locked.
  EXPECT_FALSE(m.g.FindAny("Canvas/Modes/Rescue/Lock")->activeSelf());
  EXPECT_TRUE(m.g.FindAny("Canvas/Modes/Oneshot/Lock")->activeSelf());
  EXPECT_EQ(m.Label("Canvas/Modes/Rescue/Stars/Count"), "13/12");
  m.Tap("Canvas/Modes/Normal");
  m.g.Seconds(0.4);
  EXPECT_TRUE(m.Open("Canvas/NormalLevels"));
  engine::GameObject* level5 = m.g.FindAny("Canvas/NormalLevels/Strip/Page 1/Level 5");
  ASSERT_NE(level5, nullptr);
  // SomeProgress finishes levels 1 to 4, so 5 is the first unfinished level and can be played,
  // while 6 stays locked behind it.
  EXPECT_TRUE(level5->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(m.g.FindAny("Canvas/NormalLevels/Strip/Page 1/Level 6")->GetComponent<engine::Button>()->interactable);
  m.Tap("Canvas/NormalLevels/Strip/Page 1/Level 5");
  m.g.Seconds(0.6);
  EXPECT_EQ(keys::Level.Read(), 5);
  EXPECT_EQ(keys::Mode.Read(), "normal");
  // Either outcome proves the request was made: the level scene is loaded, or the loader logged
  // exactly once that the game lacks it.
  EXPECT_TRUE(m.g.engine().sceneName() == "Game" || m.g.LogCount("scene 'Game' is not part of the game") == 1);
}

TEST(MainMenuScene, AVideoWatchedFromTheShopPaysFiftyAndShowsTheReward) {
  game::Ads::SetService(nullptr);  // the game's own local stand-in
  MainMenu m(SomeProgress);
  m.Tap("Canvas/Main/Shop");
  m.g.Seconds(0.4);
  engine::Button* watch = m.g.FindAny("Canvas/Store/Card/Watch")->GetComponent<engine::Button>();
  // Polls one frame at a time and stops at the first frame the button takes presses, or after 600.
  // Until then the "no video" notice has to be visible in every frame.
  for (int n = 0; n < 600 && !watch->IsInteractable(); ++n) {
    EXPECT_TRUE(m.g.FindAny("Canvas/Store/Card/NoVideo")->activeInHierarchy()) << "frame " << n;
    m.g.Frames(1);
  }
  ASSERT_TRUE(watch->IsInteractable()) << "the menu's ad never became ready";
  EXPECT_FALSE(m.g.FindAny("Canvas/Store/Card/NoVideo")->activeInHierarchy());
  m.Tap("Canvas/Store/Card/Watch");
  m.g.Seconds(5.1);
  auto* overlay = engine::FindObjectOfType<game::LocalAdOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(keys::Money.Read(), 1234) << "nothing is paid before the ad ends";
  // The overlay's button is clicked directly instead of through Tap. This click ends the ad, and
  // only then do 50 coins arrive: 1234 + 50 = 1284.
  ASSERT_TRUE(overlay->gameObject().GetComponentInChildren<engine::Button>()->Click());
  m.g.Frames(2);
  EXPECT_EQ(keys::Money.Read(), 1284);
  EXPECT_EQ(m.Label("Canvas/TopBar/MoneyPill/Money"), "$ 1284");
  EXPECT_TRUE(m.g.FindAny("Canvas/Store/Card/Reward")->activeInHierarchy());
}

TEST(MainMenuScene, EveryPanelOpensAndTheBackKeyWalksBack) {
  MainMenu m(SomeProgress);
  m.Tap("Canvas/Main/Corner/Settings");
  m.g.Seconds(0.4);
  EXPECT_TRUE(m.Open("Canvas/Config"));
  m.Tap("Canvas/Config/Card/Music/Toggle");
  EXPECT_EQ(keys::Music.Read(), 0);
  EXPECT_FALSE(m.g.FindAny("Canvas/Config/Card/Music/Toggle/Mark")->GetComponent<engine::Image>()->enabled());
  m.g.engine().input().BackPressed();
  m.g.Seconds(0.4);
  EXPECT_FALSE(m.Open("Canvas/Config"));
  m.Tap("Canvas/Main/Shop");
  m.g.Seconds(0.4);
  EXPECT_TRUE(m.Open("Canvas/Store"));
  // The video button takes presses only while an ad is ready, and says why when not.
  EXPECT_NE(m.g.FindAny("Canvas/Store/Card/Watch")->GetComponent<engine::Button>()->IsInteractable(),
            m.g.FindAny("Canvas/Store/Card/NoVideo")->activeInHierarchy());
  m.Tap("Canvas/Store/Card/Close");
  m.g.Seconds(0.4);
  EXPECT_FALSE(m.Open("Canvas/Store"));
  m.g.engine().input().BackPressed();
  m.g.Seconds(0.4);
  EXPECT_TRUE(m.Open("Canvas/Quit"));
  m.Tap("Canvas/Quit/Card/No");
  m.g.Seconds(0.4);
  EXPECT_FALSE(m.Open("Canvas/Quit"));
  EXPECT_FALSE(m.g.engine().quitRequested());
}

TEST(MainMenuScene, EveryLabelHasItsTextInEachLanguage) {
  MainMenu m;
  m.g.Frames(1);
  const auto& dictionary = *game::ModelData::live()->dictionary;
  int labels = 0;
  for (auto* label : m.g.scene().FindObjectsOfType<game::TranslateThisText>(true)) {
    SCOPED_TRACE(label->gameObject().name() + " '" + label->key + "'");
    for (int column = 0; column < 3; ++column) EXPECT_TRUE(dictionary.Translate(label->key, column).has_value());
    ++labels;
  }
  // Without a lower bound the loop above would also pass if it found no labels at all.
  EXPECT_GT(labels, 20);
}

}  // namespace
