/*
 * Drives the win panel of the play scene through simulated frames and checks its stars, their
 * sounds, the title, the three-star offer and the money line. A Panel loads the scene with the win
 * object still hidden, so a test can first add an ads component or preset the buttons. Show then
 * activates the object, and that activation starts the panel's work. From there the tests step the
 * clock and read the panel's state, while Listen samples the audio sources after each frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/data/TranslateThisText.h"
#include "game/play/WinHandler.h"
#include "game/services/RewardedAds.h"
#include "support/TestGame.h"

namespace {

using game::WinHandler;
using testing_support::TestGame;

// Answers for one placement: a panel asking for any name other than kPlacement is told no ad is
// ready, even with ready set.
class FakeAds : public game::RewardedAds {
 public:
  bool ready = true;
  bool IsAdReady(const std::string& placement) override { return ready && placement == kPlacement; }
  void ShowRewardedAd(int) override {}
};

// The play rig's win panel with the model object; nothing else plays.
struct Panel {
  TestGame g;
  WinHandler* win = nullptr;

  explicit Panel(bool sounds = true) {
    // Stored before the scene loads, so the panel finds the chosen sound setting whenever it reads
    // it.
    game::keys::FX.Write(sounds ? 1 : 0);
    g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"},
      {"template":"Templates/Play/PlayScene",
       "set":[{"object":"GameManager","type":"GameManager","fields":{"editorMode":true}}]},
      {"name":"Level","components":[{"type":"LevelData","bombs":3,"goldBombs":1}]}]})");
    g.Frames(1);
    win = engine::FindObjectOfType<WinHandler>(true);
  }
  // Call it before Show: the panel decides about its buttons during activation, so an ads
  // component added later would come too late for that decision.
  FakeAds* AddAds(bool ready) {
    auto* ads = g.Find("PlayScene/GameManager")->AddComponent<FakeAds>();
    ads->ready = ready;
    return ads;
  }
  void Show(int stars) {
    // The star count has to be in place before SetActive, because activation reads it for the
    // title and the stars.
    win->activeStars = stars;
    win->gameObject().SetActive(true);
  }
  int Lit() const {
    int n = 0;
    // A star counts as lit when it carries the very sprite object in win->star; the comparison
    // adds 0 or 1.
    for (const auto& s : win->stars) n += s->sprite == win->star;
    return n;
  }
  std::string TitleKey() const { return win->Title->GetComponent<game::TranslateThisText>()->key; }
  // Live effect objects of that name (each carries one RectTransform).
  int Count(const std::string& name) const {
    int n = 0;
    for (engine::RectTransform* r : engine::FindObjectsOfType<engine::RectTransform>())
      n += r->gameObject().name() == name;
    return n;
  }
};

// Star sounds as they start: seconds after the panel was shown, with pitch and volume.
struct Heard {
  double at;
  float pitch, volume;
};

std::vector<Heard> Listen(Panel& p, double seconds) {
  std::vector<Heard> heard;
  std::map<std::uint64_t, bool> known;
  // Sources that exist before listening starts are marked as known, so they are not reported as
  // star sounds.
  for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>()) known[s->instanceId()] = true;
  const double start = p.g.engine().time().time;
  while (p.g.engine().time().time - start < seconds) {
    p.g.Frames(1);
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>()) {
      // Looking up an unseen id inserts it as false, so a new TempAudio source passes this test
      // once and is marked known right after.
      if (s->gameObject().name() != "TempAudio" || known[s->instanceId()]) continue;
      known[s->instanceId()] = true;
      heard.push_back({p.g.engine().time().time - start, s->pitch, s->volume});
    }
  }
  return heard;
}

TEST(WinHandler, StarsLightOneByOneWithRisingPitch) {
  Panel p;
  p.Show(3);
  const std::vector<Heard> heard = Listen(p, 1.2);
  ASSERT_EQ(heard.size(), 3u);
  const double at[] = {0.45, 0.75, 1.05};
  const float pitch[] = {1.0f, 1.2f, 1.4f};
  for (size_t i = 0; i < 3; ++i) {
    // The tolerance of 1.5 / 60 is 0.025 s, one and a half frames at 60 frames a second, because
    // Listen notices a sound only at the end of a frame.
    EXPECT_NEAR(heard[i].at, at[i], 1.5 / 60) << i;
    EXPECT_FLOAT_EQ(heard[i].pitch, pitch[i]) << i;
    EXPECT_FLOAT_EQ(heard[i].volume, 0.6f) << i;
  }
  EXPECT_EQ(p.Lit(), 3);
}

TEST(WinHandler, StarTimingLightsLeftToRight) {
  Panel p;
  p.Show(2);
  // The checks fall at about 0.43, 0.47, 0.77 and 1.77 s, on either side of the star times 0.45
  // and 0.75. The last wait also passes 1.05 s, when a third star would have lit.
  p.g.Seconds(0.43);
  EXPECT_EQ(p.Lit(), 0);
  p.g.Seconds(0.04);
  EXPECT_EQ(p.Lit(), 1);
  EXPECT_EQ(p.win->stars[0]->sprite, p.win->star);
  EXPECT_EQ(p.Count("StarBurst"), 1);
  p.g.Seconds(0.3);
  EXPECT_EQ(p.Lit(), 2);
  EXPECT_EQ(p.Count("StarBurst"), 2);
  p.g.Seconds(1);
  EXPECT_EQ(p.Lit(), 2);
  EXPECT_NE(p.win->stars[2]->sprite, p.win->star);
}

TEST(WinHandler, NoStarLightsNothing) {
  Panel p;
  p.Show(0);
  EXPECT_TRUE(Listen(p, 1.5).empty());
  EXPECT_EQ(p.Lit(), 0);
  EXPECT_EQ(p.Count("StarBurst"), 0);
}

TEST(WinHandler, StarsLightSilentlyWithSoundsOff) {
  Panel p(false);
  p.Show(3);
  EXPECT_TRUE(Listen(p, 1.2).empty());
  EXPECT_EQ(p.Lit(), 3);
}

TEST(WinHandler, TitleByStars) {
  struct Case {
    int stars;
    std::string key;
    bool effect;
  };
  // Counts outside 0 to 3, here 5 and -1, fall back to the title for no stars and get no effect.
  for (const Case& c : {Case{0, "0stars", false}, Case{1, "1stars", false}, Case{2, "2stars", true},
                        Case{3, "3stars", true}, Case{5, "0stars", false}, Case{-1, "0stars", false}}) {
    Panel p;
    p.Show(c.stars);
    p.g.Frames(1);
    EXPECT_EQ(p.TitleKey(), c.key) << c.stars;
    EXPECT_EQ(p.Count("TitleEffect"), c.effect ? 1 : 0) << c.stars;
    // The visible text must match the dictionary entry for the key, so a key changed without
    // refreshing the text fails here.
    EXPECT_EQ(p.win->Title->GetComponent<engine::Text>()->text(),
              *p.win->Title->GetComponent<game::TranslateThisText>()->dictionary->Translate(c.key, 1));
  }
}

TEST(WinHandler, TitleEffectSitsAtTheTitleBehindIt) {
  Panel p;
  p.Show(3);
  p.g.Frames(1);
  engine::Transform& title = p.win->Title->transform();
  engine::Transform* effect = title.parent()->Find("TitleEffect");
  ASSERT_NE(effect, nullptr);
  // A lower sibling index places the effect earlier among the parent's children, which puts it
  // behind the title.
  EXPECT_LT(effect->GetSiblingIndex(), title.GetSiblingIndex());
  EXPECT_NEAR(effect->position().x, title.position().x, 1e-4);
  EXPECT_NEAR(effect->position().y, title.position().y, 1e-4);
  EXPECT_EQ(effect->rotation(), 0);
}

TEST(WinHandler, WithoutAnAdsManagerTheButtonsKeepTheirState) {
  Panel p;
  // Both buttons start opposite to what a panel without an offer would choose, so any write to
  // them would show.
  p.win->AdTo3Stars->SetActive(true);
  p.win->Next->SetActive(false);
  p.Show(1);
  p.g.Seconds(1);
  EXPECT_TRUE(p.win->AdTo3Stars->activeSelf());
  EXPECT_FALSE(p.win->Next->activeSelf());
}

TEST(WinHandler, ThreeStarAdIsOfferedBeforeNext) {
  struct Case {
    int stars;
    bool ready;
    bool offered;
  };
  for (const Case& c : {Case{0, true, true}, Case{2, true, true}, Case{3, true, false}, Case{1, false, false}}) {
    Panel p;
    p.AddAds(c.ready);
    p.win->Next->SetActive(false);
    // The ad button starts in the opposite of its expected state, so the check after Show proves
    // that the panel set it.
    p.win->AdTo3Stars->SetActive(!c.offered);
    p.Show(c.stars);
    EXPECT_EQ(p.win->AdTo3Stars->activeSelf(), c.offered) << c.stars << c.ready;
    EXPECT_EQ(p.win->Next->activeSelf(), !c.offered) << c.stars << c.ready;
    // With an offer, Next stays hidden at 0.55 s and is visible at 0.65 s. Without one it is
    // visible from activation on.
    p.g.Seconds(0.55);
    EXPECT_EQ(p.win->Next->activeSelf(), !c.offered) << c.stars << c.ready;
    p.g.Seconds(0.1);
    EXPECT_TRUE(p.win->Next->activeSelf()) << c.stars << c.ready;
  }
}

TEST(WinHandler, MoneyLine) {
  Panel p;
  const auto* label = p.win->MoneyPanel->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
  p.win->SetMoney(20);
  EXPECT_TRUE(p.win->MoneyPanel->activeSelf());
  EXPECT_EQ(label->text(), "+ 20");
  // Zero and negative amounts hide the whole money panel, and a later positive amount writes a
  // fresh label.
  p.win->SetMoney(0);
  EXPECT_FALSE(p.win->MoneyPanel->activeSelf());
  p.win->SetMoney(130);
  EXPECT_EQ(label->text(), "+ 130");
  p.win->SetMoney(-5);
  EXPECT_FALSE(p.win->MoneyPanel->activeSelf());
}

TEST(WinHandler, RewardStarsReplaceARoutineStillLighting) {
  Panel p;
  p.Show(1);
  // At 0.2 s the first routine still has 0.25 s to go before its star. Hearing the first sound
  // 0.45 s after the reward call shows that the old routine was stopped and a full new one
  // started.
  p.g.Seconds(0.2);
  p.win->SetAdRewardStars();
  const std::vector<Heard> heard = Listen(p, 1.2);
  ASSERT_EQ(heard.size(), 3u);  // the first routine's star never comes
  EXPECT_NEAR(heard[0].at, 0.45, 1.5 / 60);
  EXPECT_FLOAT_EQ(heard[2].pitch, 1.4f);
  EXPECT_EQ(p.Lit(), 3);
  EXPECT_EQ(p.win->activeStars, 1);
  EXPECT_EQ(p.TitleKey(), "1stars");
}

TEST(WinHandler, ShowingAgainOnlyRunsWhenItWasHidden) {
  Panel p;
  p.Show(3);
  // By 1.2 s the third star, due at 1.05 s, has lit, so the silence checked below cannot be broken
  // by the first showing.
  p.g.Seconds(1.2);
  p.win->activeStars = 0;
  p.win->gameObject().SetActive(true);  // already shown: no show step
  EXPECT_EQ(p.TitleKey(), "3stars");
  EXPECT_TRUE(Listen(p, 1.2).empty());
}

}  // namespace
