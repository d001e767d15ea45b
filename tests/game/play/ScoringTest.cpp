/*
 * Checks what finishing a level pays, stores, shows and reports. The star, money and offer rules
 * are tried first as plain functions over tables of cases. The session tests then go through one
 * path: put progress in the store, load the play scene, set the number of bombs used, complete or
 * skip the level, and read back the store keys, the win panel and the sent events. The store lasts
 * across the loads of one game while the session is new each time, so a best result can meet a
 * later play. The last test runs the built program and reads its report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DirectoryGameModes.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/data/TranslateThisText.h"
#include "game/menus/ButtonToNewMode.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/play/OfferWalk.h"
#include "game/play/Scoring.h"
#include "game/play/WinHandler.h"
#include "game/services/Analytics.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/RewardedAds.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
using game::GameManager;
using testing_support::TestGame;

// The play rig with the model object, a level of `normal` + `gold` bombs and one target
// without a body.
std::string ScoringScene(int normal, int gold) {
  // The text has to begin with exactly {"objects":[ because SkipButtonFollowsTheAdAtLevelStart
  // cuts that many characters off to put an object of its own in front.
  return R"({"objects":[
    {"template":"Templates/ModelData"},
    {"template":"Templates/Play/PlayScene",
     "set":[{"object":"GameManager","type":"GameManager","fields":{"editorMode":true}}]},
    {"name":"Level","components":[{"type":"LevelData","bombs":)" +
         std::to_string(normal) + R"(,"goldBombs":)" + std::to_string(gold) + R"(}]},
    {"name":"T1","components":[{"type":"PointsCounter"}]}]})";
}

// One game on one store: each Play() is a fresh level session, as after a scene load.
struct Progress {
  // Constructed before the constructor body runs, so the game exists when the level and mode are
  // written there.
  TestGame g;
  // Null until Load() or Play() has run, and looked up again by each of them. Take it from here
  // after a load and keep no copy from before.
  GameManager* manager = nullptr;

  // Level and mode go in before the first load. Result() reads the same two keys back, so it
  // follows whatever level they name at that moment.
  Progress(int level = 3, const std::string& mode = "normal") {
    keys::Level.Write(level);
    keys::Mode.Write(mode);
  }
  // A new session of the level that is completed with `used` bombs.
  void Play(int used, int normal = 3, int gold = 1) {
    // The load has to come first because it replaces the manager. The bomb count is then set
    // directly, with no blast, and the completion is called without the delay that a target
    // leaving the area brings.
    Load(normal, gold);
    manager->bombs->bombsUsed = used;
    manager->CompletedLevel();
  }
  // Starts a session and leaves the level unfinished, for tests that change something before the
  // completion. The sent events are cleared last, so that Sent() holds just what the test itself
  // causes.
  void Load(int normal = 3, int gold = 1) {
    g.LoadSceneJson(ScoringScene(normal, gold));
    g.Frames(1);
    manager = engine::FindObjectOfType<GameManager>();
    game::Analytics::ClearSent();
  }
  // The stored number is one above the stars: 2 stars are stored as 3 and 3 stars as 4. Zero means
  // the level was never completed.
  int Result() const { return keys::LevelResult(keys::Level.Read(), keys::Mode.Read()).Read(); }
  int Money() const { return keys::Money.Read(); }
  game::WinHandler* Win() const { return manager->nextMenu->GetComponent<game::WinHandler>(); }
  bool MoneyShown() const { return Win()->MoneyPanel->activeSelf(); }
  std::string TitleKey() const { return Win()->Title->GetComponent<game::TranslateThisText>()->key; }
  engine::GameObject* Offer() const { return manager->newGameMode.get(); }
};

// The cases fit three bands. Using no more than the gold count gives 3 stars, using every bomb
// gives 0, and in between a third of the normal bombs, rounded down, still gives 2 stars. With 1
// gold and 6 normal, 3 used is 2 past the gold and 6 / 3 = 2, so 2 stars; 4 used is 3 past it, so
// 1. With no bombs at all the first band wins.
TEST(StarRule, ByBombsUsed) {
  struct Case {
    int used, gold, normal, stars;
  };
  for (const Case& c : {Case{0, 1, 3, 3}, Case{1, 1, 3, 3}, Case{2, 1, 3, 2}, Case{3, 1, 3, 1}, Case{4, 1, 3, 0},
                        Case{3, 1, 6, 2}, Case{4, 1, 6, 1}, Case{7, 1, 6, 0},
                        // Without gold bombs a used bomb gives at most 2 stars.
                        Case{0, 0, 3, 3}, Case{1, 0, 3, 2}, Case{2, 0, 3, 1}, Case{3, 0, 3, 0},
                        // Fewer than three normal bombs give no 2-star band.
                        Case{2, 1, 2, 1}, Case{1, 0, 2, 1}, Case{2, 0, 2, 0}, Case{0, 0, 0, 3}})
    EXPECT_EQ(game::StarsFor(c.used, c.gold, c.normal), c.stars)
        << "u=" << c.used << " g=" << c.gold << " n=" << c.normal;
}

// Both inputs are star counts from 0 to 3, not stored results, which are one higher. Going from 1
// star to 3 pays 2 x 10 = 20.
TEST(MoneyRule, TenForEachStarAboveTheBest) {
  struct Case {
    int previous, stars, money;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 10}, Case{0, 3, 30}, Case{1, 3, 20}, Case{2, 3, 10}, Case{3, 3, 0},
                        // A worse result than the best pays nothing; it never takes money back.
                        Case{3, 1, 0}, Case{2, 0, 0}})
    EXPECT_EQ(game::MoneyForStars(c.previous, c.stars), c.money) << c.previous << " -> " << c.stars;
}

TEST(OfferRule, WalksTheModeTableInOrder) {
  // normal is always open, oneshot opens at 10 stars, rescue at 30, skins above 50 money.
  const game::GameModeData normal{"", 0, "normal", 16}, oneshot{"", 10, "oneshot", 16}, rescue{"", 30, "rescue", 16},
      skins{"", 50, "skins", 0};
  // The order matters twice: the walk ends at its first offer, and the offer is an index into this
  // table, so 1 is oneshot, 2 is rescue and 3 is skins.
  const std::vector<const game::GameModeData*> table{&normal, &oneshot, &rescue, &skins};
  struct Case {
    const char* what;
    // The two thresholds differ at the edge: 10 stars are enough for a mode that asks for 10, but
    // 50 money is not enough for skins at 50.
    int stars, money;
    const char* current;
    bool enteredSkins;
    std::vector<std::string> started;
    // The modes the walk found open before it ended. With 30 stars and oneshot not started it
    // holds oneshot alone, since the walk stops there and does not reach rescue. Skins and the
    // mode being played do not appear in it.
    std::vector<std::string> unlocked;
    std::optional<size_t> offer;
  };
  const Case cases[] = {
      {"nothing unlocked, little money", 5, 10, "normal", false, {}, {}, std::nullopt},
      {"oneshot just unlocked", 10, 10, "normal", false, {}, {"oneshot"}, 1},
      {"oneshot started already: nothing", 12, 10, "normal", false, {"oneshot"}, {"oneshot"}, std::nullopt},
      {"the mode being played is not offered", 12, 10, "oneshot", false, {}, {}, std::nullopt},
      {"both unlocked: the first one not started", 30, 10, "normal", false, {"oneshot"}, {"oneshot", "rescue"}, 2},
      {"the first offer stops the walk", 30, 10, "normal", false, {}, {"oneshot"}, 1},
      {"skins once the money passes the threshold", 5, 51, "normal", false, {}, {}, 3},
      {"skins at the threshold: not yet", 5, 50, "normal", false, {}, {}, std::nullopt},
      {"skins entered already", 5, 500, "normal", true, {}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    game::OfferFacts facts;
    facts.stars = c.stars;
    facts.money = c.money;
    facts.currentMode = c.current;
    facts.enteredSkins = c.enteredSkins;
    // The walk asks about started modes through a callback, so the case's own list can answer and
    // no store has to be set up.
    facts.started = [&](const std::string& m) {
      return std::find(c.started.begin(), c.started.end(), m) != c.started.end();
    };
    const game::OfferWalk walk = game::WalkOffers(table, facts);
    EXPECT_EQ(walk.unlocked, c.unlocked) << c.what;
    EXPECT_EQ(walk.offer, c.offer) << c.what;
  }
}

TEST(Scoring, MoneyIsPaidOnlyForStarsAboveTheStoredBest) {
  Progress p;
  p.Play(2);  // 2 stars, first completion
  EXPECT_EQ(p.Money(), 20);
  EXPECT_EQ(p.Result(), 3);
  EXPECT_EQ(p.TitleKey(), "2stars");
  EXPECT_TRUE(p.MoneyShown());
  // The amount is read from the panel's first child, so this check depends on the order of the
  // children in the scene template.
  EXPECT_EQ(p.Win()->MoneyPanel->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text(), "+ 20");

  p.Play(1);  // 3 stars against a best of 2
  EXPECT_EQ(p.Money(), 30);
  EXPECT_EQ(p.Result(), 4);

  // 3 used is 2 past the one gold bomb and short of all 4, so 1 star. The title follows this play,
  // while the stored result stays at the best.
  p.Play(3);  // 1 star: nothing paid, the result is not lowered
  EXPECT_EQ(p.Money(), 30);
  EXPECT_FALSE(p.MoneyShown());
  EXPECT_EQ(p.Result(), 4);
  EXPECT_EQ(p.TitleKey(), "1stars");
  // No completion has more than 3 stars, so the 4 is a stored result. The third play earned 1
  // star, so the 3 comes from an earlier one: the log is counted over all three plays.
  EXPECT_EQ(p.g.LogCount("CurrentStars = 4"), 1);
  EXPECT_EQ(p.g.LogCount("NewStars = 3"), 1);
}

TEST(Scoring, EveryBombUsedCompletesWithNoStar) {
  Progress p;
  // 3 normal and 1 gold bomb make 4, so none is left. The level still counts as completed and
  // opens the next menu.
  p.Play(4);
  EXPECT_EQ(p.Result(), keys::ResultNoStar);
  EXPECT_EQ(p.Money(), 0);
  EXPECT_FALSE(p.MoneyShown());
  EXPECT_EQ(p.TitleKey(), "0stars");
  EXPECT_TRUE(p.manager->isCompleted);
  EXPECT_TRUE(p.manager->nextMenu->activeSelf());
}

TEST(Scoring, ResultIsNeverLowered) {
  Progress p;
  // SetStars takes values on the stored scale, 1 to 4, and not a star count. All 20 pairs run on
  // one store.
  for (int stored : {0, 1, 2, 3, 4})
    for (int s : {1, 2, 3, 4}) {
      // This direct write can lower the key, which SetStars does not do, so each pair starts from
      // its own value whatever the pair before left.
      keys::LevelResult(3, "normal").Write(stored);
      p.Load();
      p.manager->SetStars(s);
      EXPECT_EQ(p.Result(), std::max(stored, s)) << stored << " then " << s;
    }
}

TEST(Scoring, CompletionHidesTheSkipAndTheRetryMenu) {
  Progress p;
  p.Load();
  // Switched on by hand, so that finding it hidden after the completion shows a real change.
  p.manager->retryMenu->SetActive(true);
  p.manager->CompletedLevel();
  EXPECT_FALSE(p.manager->Skip->activeSelf());
  EXPECT_FALSE(p.manager->retryMenu->activeSelf());
}

TEST(Scoring, ThreeStarRewardAfterOneStarPaysTheRest) {
  Progress p;
  p.Play(3);  // 1 star
  EXPECT_EQ(p.Money(), 10);
  EXPECT_EQ(p.Result(), 2);
  // The win panel lights its stars over time, so the reward arrives after the first star is done.
  p.g.Seconds(1.5);  // the one star has lit
  p.manager->Set3StarsAutorized();
  // The reward pays only what is missing up to three stars: 10 for the first is already in, so 2 x
  // 10 = 20 more.
  EXPECT_EQ(p.Money(), 30);
  EXPECT_EQ(p.Result(), 4);
  EXPECT_TRUE(p.MoneyShown());
  EXPECT_EQ(p.TitleKey(), "1stars");  // chosen when the panel was shown
  // The panel's count stays at what the completion earned. The reward shows in the star sprites
  // instead, which are checked once it has had time to light them.
  EXPECT_EQ(p.Win()->activeStars, 1);
  p.g.Seconds(1.2);
  for (const auto& star : p.Win()->stars) EXPECT_EQ(star->sprite, p.Win()->star);
}

TEST(Scoring, ThreeStarRewardAfterASkipPaysAllThree) {
  Progress p;
  p.Load();
  p.manager->SkipLevelAutorized();
  // A skip stores the lowest result and no money. It stands for 0 stars, so the reward that
  // follows pays the full 3 x 10.
  EXPECT_EQ(p.Result(), 1);
  EXPECT_EQ(p.Money(), 0);
  p.manager->Set3StarsAutorized();
  EXPECT_EQ(p.Money(), 30);
  EXPECT_EQ(p.Result(), 4);
}

TEST(Scoring, SkipGrantsNothingButTheStoredOne) {
  {
    // The inner block ends this game before the next one is made, so the second half starts from
    // its own progress.
    Progress fresh;
    fresh.Load();
    fresh.manager->SkipLevelAutorized();
    EXPECT_EQ(fresh.Result(), 1);
  }
  Progress p;
  // A stored 3 means 2 stars. It is above the 1 that a skip would store and so must survive it.
  keys::LevelResult(3, "normal").Write(3);
  p.Load();
  p.manager->retryMenu->SetActive(true);
  p.manager->SkipLevelAutorized();
  EXPECT_EQ(p.Result(), 3);  // a better result stays
  EXPECT_EQ(p.Money(), 0);
  // A skip opens the next menu without counting as a completion, which is why the flag stays false
  // while the menu shows.
  EXPECT_FALSE(p.manager->isCompleted);
  EXPECT_FALSE(p.manager->retryMenu->activeSelf());
  EXPECT_TRUE(p.manager->nextMenu->activeSelf());
  EXPECT_TRUE(p.manager->Skip->activeSelf());  // hides no button
  EXPECT_FALSE(p.MoneyShown());                // the money line keeps its authored state
  EXPECT_EQ(p.Win()->activeStars, 0);
  EXPECT_EQ(p.TitleKey(), "0stars");
  EXPECT_FALSE(p.Offer()->activeSelf());
  EXPECT_TRUE(game::Analytics::Sent().empty());  // no event for a skip
}

// The event reports the best result after this play, turned back into stars: stored 4 becomes 3,
// although this play earned 2.
TEST(Scoring, LevelCompletedCarriesTheRaisedResult) {
  Progress p(4, "rescue");
  keys::LevelResult(4, "rescue").Write(4);  // best: 3 stars
  p.Play(2);                                // 2 stars this time
  // Stops the test here if nothing was sent, since back() on an empty list is undefined. The
  // parameters are then checked by position, so their order counts too.
  ASSERT_EQ(game::Analytics::Sent().size(), 1u);
  const game::AnalyticsEvent& e = game::Analytics::Sent().back();
  EXPECT_EQ(e.name, "LevelCompleted");
  ASSERT_EQ(e.params.size(), 3u);
  EXPECT_EQ(e.params[0].name, "lvl");
  EXPECT_EQ(std::get<int>(e.params[0].value), 4);
  EXPECT_EQ(e.params[1].name, "mode");
  EXPECT_EQ(std::get<std::string>(e.params[1].value), "rescue");
  EXPECT_EQ(e.params[2].name, "stars");
  EXPECT_EQ(std::get<int>(e.params[2].value), 3);
}

TEST(Scoring, LevelCompletedOfAFirstCompletion) {
  // The result just stored, not the "never completed" before it; also written to the file.
  Progress first(0, "normal");
  // 2 stars are stored as 3 and reported as 2.
  first.Play(2);
  ASSERT_EQ(game::Analytics::Sent().size(), 1u);
  EXPECT_EQ(std::get<int>(game::Analytics::Sent().back().params[2].value), 2);
  // Read while the game is still alive, so the event has to be in the file already and cannot wait
  // for shutdown. The loop keeps the last line, which must be this event.
  std::ifstream file(std::filesystem::path(first.g.dataDir()) / game::LocalAnalytics::kFileName);
  std::string line, last;
  while (std::getline(file, line)) last = line;
  EXPECT_NE(last.find(R"("name":"LevelCompleted","params":{"lvl":0,"mode":"normal","stars":2})"), std::string::npos)
      << last;
}

TEST(Scoring, WithoutTheModelTheCompletionStopsBeforeTheEvent) {
  Progress p;
  p.Load();
  // Removed after the session started, with a frame run so that the object is gone by the time the
  // completion needs it.
  engine::Destroy(&p.manager->model->gameObject());
  p.g.Frames(1);
  p.manager->bombs->bombsUsed = 1;
  p.manager->CompletedLevel();
  EXPECT_EQ(p.Result(), 4);  // stars, money and result are stored by then
  EXPECT_EQ(p.Money(), 30);
  EXPECT_TRUE(game::Analytics::Sent().empty());
  EXPECT_EQ(p.g.LogCount("no live ModelData"), 1);
}

// Results that add up to `stars` stars in the normal mode (3 per level).
void EarnStars(int stars) {
  // Fills levels from 1 upwards: 12 stars are 3 each in levels 1 to 4, and 11 are 3, 3, 3 and 2.
  // Level 5, which the offer tests play, is left alone.
  for (int level = 1; stars > 0; ++level, stars -= 3)
    keys::LevelResult(level, "normal").Write(keys::ResultOfStars(std::min(stars, 3)));
}

TEST(Offers, AModeReachedInAnotherModeIsOfferedUntilItIsStarted) {
  Progress p(5, "normal");
  EarnStars(12);  // the rescue mode's threshold
  // Using all 4 bombs earns no star, so the total stays at exactly 12.
  p.Play(4);
  ASSERT_TRUE(p.Offer()->activeSelf());
  EXPECT_EQ(p.Offer()->transform().GetChild(0)->gameObject().GetComponent<game::TranslateThisText>()->key, "GameMode2");
  EXPECT_EQ(p.Offer()->GetComponent<engine::Image>()->sprite, engine::Sprite::Find("Art/Modes/GameMode2"));
  EXPECT_EQ(keys::ModeUnlocked("rescue").Read(), 1);
  EXPECT_EQ(p.Offer()->GetComponentInChildren<game::ButtonToNewMode>(true)->mode, "rescue");
  EXPECT_EQ(p.manager->model->stars, 12);
  p.g.Frames(2);
  EXPECT_TRUE(p.Offer()->GetComponent<engine::Animator>()->IsInState("Launch"));

  p.Play(4);
  EXPECT_TRUE(p.Offer()->activeSelf());  // offered again

  // One result in the mode is enough to count as started, even the lowest. The offer then ends,
  // but the unlocked mark stays.
  keys::LevelResult(1, "rescue").Write(1);
  p.Play(4);
  EXPECT_FALSE(p.Offer()->activeSelf());
  EXPECT_EQ(keys::ModeUnlocked("rescue").Read(), 1);
}

TEST(Offers, TheCurrentModeAndModesBelowTheirStarsAreNotOffered) {
  struct Case {
    std::string mode;
    int stars;
  };
  // 11 is one star short of the 12 that rescue needs. In the second case the stars suffice but
  // rescue is being played, and then even its unlocked mark is not written.
  for (const Case& c : {Case{"normal", 11}, Case{"rescue", 12}}) {
    Progress p(5, c.mode);
    EarnStars(c.stars);
    p.Play(4);
    EXPECT_EQ(p.manager->model->stars, c.stars);
    EXPECT_FALSE(p.Offer()->activeSelf()) << c.mode;
    EXPECT_EQ(keys::ModeUnlocked("rescue").Read(), 0) << c.mode;
  }
}

TEST(Offers, SkinsAreOfferedAboveTheirMoneyUntilTheScreenWasEntered) {
  struct Case {
    int money;
    bool entered;
    bool offered;
  };
  // The table below asks 400 for skins: 500 is above it, while exactly 400 is not enough.
  for (const Case& c : {Case{500, false, true}, Case{400, false, false}, Case{500, true, false}}) {
    Progress p;
    p.Load();
    auto table = game::DirectoryGameModes::FromJson(nlohmann::json::parse(R"({"GameModesDirectory":[
      {"key":"GameMode1","banner":"Art/Modes/GameMode1","stars":0,"mode":"normal","lvls":20},
      {"key":"GameMode2","banner":"Art/Modes/GameMode2","stars":12,"mode":"rescue","lvls":12},
      {"key":"GameMode3","banner":"Art/Modes/GameMode3","stars":27,"mode":"oneshot","lvls":12},
      {"key":"GameModeSkins","banner":"Art/Modes/GameModeSkins","stars":400,"mode":"skins","lvls":0}]})"),
                                                    "offers.json");
    ASSERT_TRUE(table);
    // The table has to be swapped between the load and the completion, so Play(), which does both,
    // cannot be used here. No stars are stored, so rescue and oneshot stay closed and the walk
    // gets as far as skins.
    p.manager->model->directoryModes = table;
    keys::Money.Write(c.money);
    keys::HasEnteredSkins.Write(c.entered ? 1 : 0);
    p.manager->bombs->bombsUsed = 4;  // no star, no money
    p.manager->CompletedLevel();
    EXPECT_EQ(p.Offer()->activeSelf(), c.offered) << c.money << (c.entered ? " entered" : "");
    if (c.offered) {
      EXPECT_EQ(p.Offer()->transform().GetChild(0)->gameObject().GetComponent<game::TranslateThisText>()->key,
                "GameModeSkins");
      EXPECT_EQ(p.Offer()->GetComponentInChildren<game::ButtonToNewMode>(true)->mode, "skins");
    }
  }
}

// The using-declaration makes IsNewWorld public here, so the test can call it without completing a
// level.
struct WorldMarks : GameManager {
  using GameManager::IsNewWorld;
};

TEST(Offers, WorldMarks) {
  TestGame g;
  WorldMarks session;
  // The cases fit worlds of 16 levels counted from 1: level 16 is the last of world 1, 17 opens
  // world 2 and 33 opens world 3.
  session.IsNewWorld(16, "normal");
  EXPECT_EQ(keys::WorldUnlocked(1, "normal").Read(), 1);
  EXPECT_FALSE(keys::WorldUnlocked(2, "normal").Exists());
  session.IsNewWorld(17, "normal");
  EXPECT_EQ(keys::WorldUnlocked(2, "normal").Read(), 1);
  session.IsNewWorld(33, "rescue");
  EXPECT_EQ(keys::WorldUnlocked(3, "rescue").Read(), 1);
  // 7 differs from the 1 that a mark writes, so an overwrite would show.
  keys::WorldUnlocked(1, "oneshot").Write(7);
  session.IsNewWorld(1, "oneshot");  // already marked: nothing written
  EXPECT_EQ(keys::WorldUnlocked(1, "oneshot").Read(), 7);
}

// Records which ads were asked for and never reports one as finished, so no reward can follow.
class FakeAds : public game::RewardedAds {
 public:
  bool ready = true;
  std::vector<int> shown;
  bool IsAdReady(const std::string& placement) override { return ready && placement == kPlacement; }
  void ShowRewardedAd(int kind) override { shown.push_back(kind); }
};

TEST(Scoring, AdOperationsAskTheAdsManagerWhenThereIsOne) {
  {
    Progress none;
    none.Load();
    none.manager->SkipLevel();  // no ads manager: nothing happens
    none.manager->Set3Stars();
    EXPECT_EQ(none.Result(), 0);
    EXPECT_FALSE(none.manager->nextMenu->activeSelf());
  }

  Progress p;
  p.Load();
  // Added after the level has started, so the two calls below must notice an ads manager that came
  // late.
  auto* ads = p.g.Find("PlayScene/GameManager")->AddComponent<FakeAds>();
  p.manager->SkipLevel();
  p.manager->Set3Stars();
  EXPECT_EQ(ads->shown, (std::vector<int>{game::RewardedAds::kSkipLevel, game::RewardedAds::kThreeStars}));
  EXPECT_EQ(p.Result(), 0);  // the reward waits for the ad's end
}

TEST(Scoring, SkipButtonFollowsTheAdAtLevelStart) {
  for (bool ready : {true, false}) {
    TestGame g;
    // The Ads object is put at the head of the scene's list. Its component is added and set before
    // the first frame, because the skip button takes its state when the level starts.
    g.LoadSceneJson(R"({"objects":[{"name":"Ads"},)" +
                    ScoringScene(3, 1).substr(std::string(R"({"objects":[)").size()));
    auto* ads = g.Find("Ads")->AddComponent<FakeAds>();
    ads->ready = ready;
    g.Frames(1);
    auto* manager = engine::FindObjectOfType<GameManager>();
    EXPECT_EQ(manager->adsManager.get(), ads);
    EXPECT_EQ(manager->Skip->GetComponent<engine::Button>()->interactable, ready);
  }
}

// The program itself, replaying a win of the first sandbox level on a fresh install.
TEST(WinReplay, ReportsStarsMoneyResultAndTheEvent) {
  // The process id keeps runs at the same time out of each other's directory. It is emptied first,
  // since leftover progress would change the money paid.
  const auto dir = std::filesystem::temp_directory_path() / ("blastlab-winreplay-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + BLASTLAB_BINARY_PATH +
                          "\" --headless --scene Sandbox1 --data-dir \"" + (dir / "data").string() + "\" --input \"" +
                          BLASTLAB_TEST_DATA_DIR + "/replays/sandbox1-win.txt\" --report \"" + report +
                          "\" > /dev/null 2>&1";
  // A failed run may leave no report to parse, so the test stops here on any exit status but 0.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(report);
  const nlohmann::json r = nlohmann::json::parse(in);
  EXPECT_TRUE(r["completed"].get<bool>());
  EXPECT_EQ(r["bombsUsed"], 1);
  EXPECT_EQ(r["stars"], 3);   // one bomb of two normal and one gold
  EXPECT_EQ(r["money"], 30);  // first completion: 3 new stars
  // No level or mode stored: the sandbox plays as level 0 of the mode "normal".
  EXPECT_EQ(r["level"], 0);
  EXPECT_EQ(r["mode"], "normal");
  EXPECT_EQ(r["result"], 4);
  EXPECT_EQ(r["store"]["0-normal"], 4);
  int completed = 0;
  for (const auto& e : r["events"]) {
    // The program sends other events as well; only completions are counted, and there must be
    // exactly one.
    if (e["name"] != "LevelCompleted") continue;
    ++completed;
    EXPECT_EQ(e["params"], nlohmann::json({{"lvl", 0}, {"mode", "normal"}, {"stars", 3}}));
  }
  EXPECT_EQ(completed, 1);
  for (const auto& e : r["events"]) EXPECT_NE(e["name"], "01_GameStart");  // the splash counts starts
  std::filesystem::remove_all(dir);
}

}  // namespace
