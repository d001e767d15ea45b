#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManagerTutorialNew.h"
#include "game/play/WinHandler.h"
#include "game/services/Analytics.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
using game::GameManagerTutorialNew;
using testing_support::TestGame;

// Where the intro's guide asks the player to press, in world units.
constexpr glm::vec2 kSpot{1.9f, 0.0f};

// The intro scene as the splash (no stored level) or the main menu (a stored level) opens it.
struct Intro {
  TestGame g;
  GameManagerTutorialNew* session = nullptr;

  explicit Intro(int storedLevel = -1) {
    keys::Mode.Write("normal");
    if (storedLevel >= 0) keys::Level.Write(storedLevel);
    Open();
  }
  void Open() {
    game::Analytics::ClearSent();
    EXPECT_TRUE(g.LoadScene("Intro"));
    g.Frames(1);
    session = engine::FindObjectOfType<GameManagerTutorialNew>();
    ASSERT_NE(session, nullptr);
    g.Seconds(1.5);  // the camera settles at the level's zoom
  }
  void Hold(double seconds) {
    g.Press(kSpot);
    g.Seconds(seconds);
    g.Release(kSpot);
    g.Frames(1);
  }
  // Plays on until the level is won or the time is up.
  bool WaitForWin(double seconds) {
    for (int i = 0; i < int(seconds * 60) && !session->isCompleted; ++i) g.Frames(1);
    return session->isCompleted;
  }
  int Guide() const { return session->tutorial->GetInteger("StepTutorial"); }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& e : game::Analytics::Sent()) names.push_back(e.name);
    return names;
  }
  game::WinHandler* Win() const { return session->nextMenu->GetComponent<game::WinHandler>(); }
  // The win panel's next button, as the player taps it; then the transition and the load.
  void TapNext() {
    engine::Button* next =
        session->nextMenu->transform().Find("Card/Next")->gameObject().GetComponent<engine::Button>();
    ASSERT_TRUE(next->Click());
    g.Seconds(1);
  }
};

TEST(IntroTutorial, AFreshInstallPlaysTheIntroAndGoesOnToLevelOne) {
  Intro intro;
  EXPECT_EQ(intro.Events(), (std::vector<std::string>{"03_FinishCinematic"}));
  EXPECT_FALSE(intro.session->Skip->activeSelf()) << "the tutorial offers no skip";
  EXPECT_EQ(intro.session->stepTutorial, 1);
  intro.Hold(1.0);
  EXPECT_EQ(intro.session->stepTutorial, 3);
  ASSERT_TRUE(intro.WaitForWin(6)) << "the first blast wins the intro";
  EXPECT_EQ(keys::LevelResult(0, "normal").Read(), keys::ResultMax);
  EXPECT_EQ(keys::Money.Read(), 30);
  EXPECT_EQ(keys::TutorialNormal.Read(), 1);
  EXPECT_EQ(intro.Win()->activeStars, 3);
  EXPECT_FALSE(intro.session->tutorial->gameObject().activeSelf()) << "the guide leaves with the win";
  const auto& sent = game::Analytics::Sent();
  auto completed = std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.name == "LevelCompleted"; });
  ASSERT_NE(completed, sent.end());
  EXPECT_EQ(std::get<int>(completed->params.at(0).value), 0);
  EXPECT_EQ(std::get<std::string>(completed->params.at(1).value), "normal");
  EXPECT_EQ(std::get<int>(completed->params.at(2).value), 3);
  intro.TapNext();
  EXPECT_EQ(keys::Level.Read(), 1);
  EXPECT_EQ(intro.g.engine().sceneName(), "Game");
  EXPECT_EQ(intro.Events(), (std::vector<std::string>{"03_FinishCinematic", "04_HoldTapScreen", "05_ReleasedTapScreen",
                                                      "LevelCompleted", "06_CompleteLevel", "07_TapNext"}));
}

TEST(IntroTutorial, FromTheMenuTheResultIsLevelOnesAndNextIsLevelTwo) {
  Intro intro(1);
  intro.session->CompletedLevel();
  EXPECT_EQ(keys::LevelResult(1, "normal").Read(), keys::ResultMax);
  EXPECT_EQ(keys::LevelResult(0, "normal").Read(), 0);
  intro.TapNext();
  EXPECT_EQ(keys::Level.Read(), 2);
}

TEST(IntroTutorial, ASecondCompletionPaysNothing) {
  Intro intro(1);
  intro.session->CompletedLevel();
  EXPECT_EQ(keys::Money.Read(), 30);
  EXPECT_TRUE(intro.Win()->MoneyPanel->activeSelf());
  intro.Open();
  intro.session->CompletedLevel();
  EXPECT_EQ(keys::Money.Read(), 30);
  EXPECT_FALSE(intro.Win()->MoneyPanel->activeSelf()) << "the money line is hidden";
  EXPECT_EQ(keys::LevelResult(1, "normal").Read(), keys::ResultMax);
}

TEST(IntroTutorial, AQuickTapSendsTheGuideBackToItsStart) {
  Intro intro;
  intro.Hold(0.3);
  EXPECT_EQ(intro.session->stepTutorial, 1) << "2, then back to 1";
  EXPECT_EQ(intro.Events(), (std::vector<std::string>{"03_FinishCinematic", "04_HoldTapScreen"}));
  intro.g.Seconds(0.6);  // Step2 runs 0.7 s after the touch began
  EXPECT_EQ(intro.Guide(), 1);
  EXPECT_EQ(intro.session->bombs->bombsUsed, 0);
  EXPECT_FALSE(intro.session->isCompleted);

  // A hold long enough shows the holding pose, then the release blasts.
  intro.g.Press(kSpot);
  intro.g.Seconds(0.8);
  EXPECT_EQ(intro.Guide(), 2);
  intro.g.Seconds(0.2);
  intro.g.Release(kSpot);
  intro.g.Frames(1);
  EXPECT_EQ(intro.Guide(), 3);
  // 04 is recorded once per session.
  const std::vector<std::string> events = intro.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "04_HoldTapScreen"), 1);
}

TEST(IntroTutorial, AWinWithinTwoSecondsOfTheReleaseLeavesTheGuideAlone) {
  Intro intro;
  intro.Hold(1.0);
  ASSERT_TRUE(intro.WaitForWin(1.9));
  intro.g.Seconds(2);  // Step4 is due now
  EXPECT_EQ(intro.session->stepTutorial, 3);
  EXPECT_EQ(intro.Guide(), 3);
  EXPECT_FALSE(intro.session->tutorial->gameObject().activeSelf());
}

TEST(IntroTutorial, TheGuideLeavesTwoSecondsAfterAGoodReleaseThatDidNotWin) {
  Intro intro;
  intro.session->ObjsTarget.push_back(intro.session->Skip);  // a target that never leaves
  intro.Hold(1.0);
  intro.g.Seconds(1.6);  // game time: the blast's slow motion slows the wait too
  EXPECT_EQ(intro.Guide(), 3);
  intro.g.Seconds(0.6);
  EXPECT_EQ(intro.session->stepTutorial, 4);
  EXPECT_EQ(intro.Guide(), 4);
}

}  // namespace
