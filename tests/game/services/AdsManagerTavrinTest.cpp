/*
 * Follows a rewarded ad from the request through AdsManagerTavrin to an ad service, and its result
 * back to the log, the stored progress and the win panel. The AdsTest fixture installs
 * FakeService, which holds each callback until the test calls it with a chosen result. The Sandbox
 * tests run the local service instead, with its loading time, overlay and settings file. The
 * service is shared through game::Ads and must be set before a scene loads, since the manager
 * initialises it as the scene starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/play/WinHandler.h"
#include "game/services/Ads.h"
#include "game/services/AdsManagerTavrin.h"
#include "game/services/AdService.h"
#include "game/services/LocalAdOverlay.h"
#include "game/services/LocalAdService.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
using game::AdResult;
using game::AdsManagerTavrin;
using testing_support::TestGame;

// A service the test drives: ready when told, and it keeps the callback of each show.
class FakeService : public game::AdService {
 public:
  // game::Ads owns the service itself, so the test keeps a shared pointer to this state and can
  // set readiness and call the callbacks from outside.
  struct Shared {
    bool ready = false;
    int initialized = 0;
    std::string gameId;
    std::vector<ResultCallback> shows;
  };
  explicit FakeService(std::shared_ptr<Shared> s) : s_(std::move(s)) {}
  void Initialize(const std::string& gameId, bool) override {
    ++s_->initialized;
    s_->gameId = gameId;
  }
  // Only the rewardedVideo placement can be ready, so a request with another placement name
  // behaves as if no ad had loaded.
  bool IsReady(const std::string& placement) override { return s_->ready && placement == "rewardedVideo"; }
  // The callback is stored and not run, so an ad stays open until the test calls an entry of
  // shows.
  void Show(const std::string&, ResultCallback onResult) override { s_->shows.push_back(std::move(onResult)); }

 private:
  std::shared_ptr<Shared> s_;
};

// The play rig with the model, an ads manager on the same settings as the game's, a level
// of 3 + 1 bombs and one target.
std::string AdScene(const std::string& gameId = "3627814") {
  // The raw string is cut in two around gameId, which goes in without escaping. An id containing a
  // quote or a backslash would break the JSON.
  return R"({"objects":[{"template":"Templates/ModelData"},
    {"name":"AdsManager","components":[{"type":"AdsManagerTavrin","gameId":")" +
         gameId + R"(","testMode":true}]},
    {"template":"Templates/Play/PlayScene",
     "set":[{"object":"GameManager","type":"GameManager","fields":{"editorMode":true}}]},
    {"name":"Level","components":[{"type":"LevelData","bombs":3,"goldBombs":1}]},
    {"name":"T1","components":[{"type":"PointsCounter"}]}]})";
}

// The TestGame member is built with the fixture, before SetUp runs, so a store is already there
// when SetUp writes the level. TearDown puts the default service back while the game still exists.
class AdsTest : public testing::Test {
 protected:
  void SetUp() override {
    fake = std::make_shared<FakeService::Shared>();
    game::Ads::SetService(std::make_unique<FakeService>(fake));
    // Result reads the key of level 3 in normal mode, so the level is stored before the scene
    // starts and picks it up.
    keys::Level.Write(3);
    g.LoadSceneJson(AdScene());
    g.Frames(1);
    manager = engine::FindObjectOfType<game::GameManager>();
    ads = engine::FindObjectOfType<AdsManagerTavrin>();
    // When gtest calls SetUp, a failure here skips the test body, so the tests can use both
    // pointers without checking them.
    ASSERT_TRUE(manager && ads);
  }
  void TearDown() override { game::Ads::SetService(nullptr); }

  int Result() const { return keys::LevelResult(3, "normal").Read(); }
  bool WinShown() const { return manager->nextMenu->activeSelf(); }

  TestGame g;
  std::shared_ptr<FakeService::Shared> fake;
  game::GameManager* manager = nullptr;
  AdsManagerTavrin* ads = nullptr;
};

TEST_F(AdsTest, TheManagerInitialisesTheServiceWithItsSettings) {
  EXPECT_EQ(fake->initialized, 1);
  EXPECT_EQ(fake->gameId, "3627814");
}

// Each kind and result: the log line of the result, and the reward only for a finished ad.
TEST_F(AdsTest, ResultsGrantOnlyAFinishedAd) {
  struct Case {
    const char* what;
    AdResult result;
    const char* line;
  };
  for (const Case& c : {Case{"finished", AdResult::Finished, AdsManagerTavrin::kFinishedLine},
                        Case{"skipped", AdResult::Skipped, AdsManagerTavrin::kSkippedLine},
                        Case{"failed", AdResult::Failed, AdsManagerTavrin::kFailedLine}}) {
    SCOPED_TRACE(c.what);
    // Each case starts over with a new fake, whose list of shows is empty, and a reloaded scene.
    // The game object stays the same, so the stored result is reset by hand and log lines are
    // counted relative to the number before the callback.
    SetUp();
    keys::LevelResult(3, "normal").Write(0);
    fake->ready = true;
    manager->SkipLevel();
    ASSERT_EQ(fake->shows.size(), 1u);
    EXPECT_EQ(Result(), 0) << "nothing before the result";
    const int before = g.LogCount(c.line);
    fake->shows[0](c.result);
    EXPECT_EQ(g.LogCount(c.line), before + 1);
    const bool granted = c.result == AdResult::Finished;
    EXPECT_EQ(Result(), granted ? keys::ResultNoStar : 0);
    EXPECT_EQ(WinShown(), granted);
  }
}

TEST_F(AdsTest, AFinishedSkipGrantsOnce) {
  fake->ready = true;
  manager->SkipLevel();
  // A granted skip stores the result without a star and opens the win panel with activeStars at 0.
  fake->shows.at(0)(AdResult::Finished);
  EXPECT_EQ(g.LogCount(AdsManagerTavrin::kFinishedLine), 1);
  EXPECT_EQ(Result(), keys::ResultNoStar);
  EXPECT_TRUE(WinShown());
  EXPECT_EQ(manager->nextMenu->GetComponent<game::WinHandler>()->activeStars, 0);
}

TEST_F(AdsTest, AThreeStarAdThatFinishesLiftsTheResult) {
  keys::LevelResult(3, "normal").Write(2);  // one star so far
  fake->ready = true;
  manager->Set3Stars();
  fake->shows.at(0)(AdResult::Finished);
  EXPECT_EQ(Result(), keys::ResultMax);
  // The test writes no money itself, so the 20 read here arrives together with the lifted result.
  EXPECT_EQ(keys::Money.Read(), 20);
}

TEST_F(AdsTest, AMoneyAdThatFailsLogsAndPaysNothing) {
  keys::Money.Write(70);
  fake->ready = true;
  ads->ShowRewardedAd(game::RewardedAds::kMoney);
  fake->shows.at(0)(AdResult::Failed);
  EXPECT_EQ(g.LogCount(AdsManagerTavrin::kFailedLine), 1);
  EXPECT_EQ(keys::Money.Read(), 70);
}

TEST_F(AdsTest, ARequestWhileNotReadyShowsAndLogsNothing) {
  // The whole log is measured, not one known line, so any message from the three direct requests
  // or the two manager calls would fail the test. The fake starts out not ready.
  const size_t lines = engine::log().Lines().size();
  for (int kind : {0, 1, 2}) ads->ShowRewardedAd(kind);
  manager->SkipLevel();
  manager->Set3Stars();
  EXPECT_TRUE(fake->shows.empty());
  EXPECT_EQ(engine::log().Lines().size(), lines);
}

TEST_F(AdsTest, AResultAfterTheSceneChangedGivesNothing) {
  fake->ready = true;
  manager->SkipLevel();
  // The stored callback outlives the scene that asked for the ad. From here on the fixture's
  // manager and ads pointers refer to the replaced scene, which leaves only the log and the store
  // to check.
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"}]})");
  g.Frames(1);
  fake->shows.at(0)(AdResult::Finished);  // the session is gone: logged, nothing to call
  EXPECT_EQ(g.LogCount(AdsManagerTavrin::kFinishedLine), 1);
  EXPECT_EQ(Result(), 0);
}

TEST_F(AdsTest, ButtonsFollowTheAdFromTheFrameItIsReady) {
  engine::Button* skip = manager->Skip->GetComponent<engine::Button>();
  g.Frames(3);
  EXPECT_FALSE(skip->interactable);
  // Readiness is noticed by asking the service again, so a change in either direction reaches the
  // button within one frame.
  fake->ready = true;
  g.Frames(1);
  EXPECT_TRUE(skip->interactable);
  fake->ready = false;  // shown, the next one loading
  g.Frames(1);
  EXPECT_FALSE(skip->interactable);
}

TEST(AdsManager, AGameIdThatIsNotSevenDigitsIsLoggedAndShowsNoAd) {
  // The ids have a wrong length or contain a letter. The fake is ready throughout, so the refusal
  // has to come from the manager, which also leaves the service uninitialised.
  for (const char* id : {"", "123456", "12345678", "12a4567"}) {
    SCOPED_TRACE(id);
    auto fake = std::make_shared<FakeService::Shared>();
    fake->ready = true;
    game::Ads::SetService(std::make_unique<FakeService>(fake));
    TestGame g;
    g.LoadSceneJson(AdScene(id));
    g.Frames(1);
    EXPECT_EQ(g.LogCount("is not seven decimal digits"), 1);
    EXPECT_EQ(fake->initialized, 0);
    EXPECT_FALSE(engine::FindObjectOfType<AdsManagerTavrin>()->IsAdReady("rewardedVideo"));
  }
  EXPECT_TRUE(AdsManagerTavrin::IsGameId("3627814"));
  game::Ads::SetService(nullptr);
}

// The local stand-in in the sandbox, as a player meets it.
struct Sandbox {
  TestGame g;
  game::GameManager* manager = nullptr;
  engine::Button* skip = nullptr;

  Sandbox() {
    // With null set, game::Ads::Service() provides the local service, and the cast in service()
    // depends on that.
    game::Ads::SetService(nullptr);
    g.LoadScene("Sandbox1");
    g.Frames(1);
    manager = engine::FindObjectOfType<game::GameManager>();
    skip = manager->Skip->GetComponent<engine::Button>();
  }
  auto& service() { return static_cast<game::LocalAdService&>(game::Ads::Service()); }
  // Frames until the ad is ready; the number of frames it took.
  int UntilReady() {
    int n = 0;
    // The limit of 600 frames, ten seconds at 60 a second, ends the wait when an ad never becomes
    // ready. On each frame before that the skip button must stay disabled.
    while (!service().IsReady("rewardedVideo") && n < 600) {
      EXPECT_FALSE(skip->interactable) << "frame " << n;
      g.Frames(1);
      ++n;
    }
    return n;
  }
  // Looked up afresh on each call, because the overlay exists only while an ad is open; null means
  // none is showing.
  game::LocalAdOverlay* overlay() { return engine::FindObjectOfType<game::LocalAdOverlay>(); }
  // The overlay's close button, pressed as a player would.
  bool Close() {
    // Without an overlay or a button in it the result is false, so asserting on Close also proves
    // that an ad was open.
    engine::Button* close = overlay() ? overlay()->gameObject().GetComponentInChildren<engine::Button>() : nullptr;
    return close && close->Click();
  }
};

TEST(LocalAds, TheSandboxSkipButtonPlaysAnAdThatSkipsTheLevel) {
  Sandbox s;
  EXPECT_FALSE(s.skip->interactable) << "the first ad is still loading";
  const int frames = s.UntilReady();
  // Thirty frames are half a second. The default loading time of 1.5 s takes about 90.
  EXPECT_GT(frames, 30);
  EXPECT_TRUE(s.skip->interactable) << "in the frame the ad became ready";

  // Closed at once: skipped, nothing granted, the next ad loads.
  ASSERT_TRUE(s.skip->Click());
  s.g.Frames(1);
  ASSERT_NE(s.overlay(), nullptr);
  EXPECT_FALSE(s.skip->interactable);
  EXPECT_TRUE(s.overlay()->testBadge->activeSelf()) << "the game asks for test ads";
  // The countdown starts at the default ad length of 5 seconds.
  EXPECT_EQ(s.overlay()->countdown->text(), "Reward in 5");
  // The overlay takes the touches: a press on the level places no indicator.
  s.g.Press({0, 0});
  s.g.Frames(2);
  s.g.Release({0, 0});
  s.g.Frames(2);
  EXPECT_EQ(s.manager->bombs->bombsUsed, 0);
  ASSERT_TRUE(s.Close());
  s.g.Frames(1);
  EXPECT_EQ(s.overlay(), nullptr);
  EXPECT_EQ(s.g.LogCount(AdsManagerTavrin::kSkippedLine), 1);
  EXPECT_FALSE(s.manager->nextMenu->activeSelf());

  // Watched to its end: the end card, then closing skips the level.
  s.UntilReady();
  ASSERT_TRUE(s.skip->Click());
  s.g.Frames(1);
  // 5.1 s is just past the 5 s ad. The reward is still not given at this point: the finished line
  // and the win panel are checked after the overlay is closed.
  s.g.Seconds(5.1);
  EXPECT_TRUE(s.overlay()->endCard->activeSelf());
  EXPECT_FALSE(s.overlay()->countdown->gameObject().activeSelf());
  ASSERT_TRUE(s.Close());
  s.g.Frames(1);
  EXPECT_EQ(s.g.LogCount(AdsManagerTavrin::kFinishedLine), 1);
  EXPECT_TRUE(s.manager->nextMenu->activeSelf());
  EXPECT_EQ(keys::LevelResult(keys::Level.Read(), keys::Mode.Read()).Read(), keys::ResultNoStar);
}

TEST(LocalAds, SlowMotionDoesNotSlowTheAd) {
  Sandbox s;
  s.UntilReady();
  s.skip->Click();
  s.g.Frames(1);
  // A scale of 0 stops scaled time completely, so the ad can only reach its end by counting
  // unscaled time.
  engine::time().timeScale = 0;
  s.g.Seconds(5.1);
  EXPECT_TRUE(s.overlay()->ended());
  engine::time().timeScale = 1;
}

TEST(LocalAds, ADataFolderSettingMakesShowsFail) {
  Sandbox s;
  // The file has to be in the data folder before the scene loads again, since that is when the
  // settings are read.
  std::ofstream(s.g.dataDir() + "/local-ads.json") << R"({"failShows": true, "loadSeconds": 0.5})";
  s.g.LoadScene("Sandbox1");  // the manager of the new scene reads the settings again
  s.g.Frames(1);
  // The pointers taken in the constructor belong to the replaced scene, so both are looked up
  // again before UntilReady uses skip.
  s.manager = engine::FindObjectOfType<game::GameManager>();
  s.skip = s.manager->Skip->GetComponent<engine::Button>();
  // Loading for 0.5 s takes 30 frames at 60 a second; two more are allowed for start-up.
  EXPECT_LE(s.UntilReady(), 32);
  s.skip->Click();
  s.g.Frames(1);
  // A show set to fail opens no overlay and reports the failed result at once, so the level is not
  // skipped.
  EXPECT_EQ(s.overlay(), nullptr);
  EXPECT_EQ(s.g.LogCount(AdsManagerTavrin::kFailedLine), 1);
  EXPECT_FALSE(s.manager->nextMenu->activeSelf());
}

TEST(LocalAds, BadSettingsAreLoggedAndTheDefaultsKept) {
  Sandbox s;
  // One value is out of range, one has the wrong type and one key is unknown. Each gets its own
  // log line naming its path, and the two known settings keep their defaults of 1.5 and 5.
  std::ofstream(s.g.dataDir() + "/local-ads.json") << R"({"loadSeconds": -3, "adSeconds": "long", "colour": 1})";
  s.g.LoadScene("Sandbox1");
  s.g.Frames(1);
  EXPECT_EQ(s.g.LogCount("local-ads.json: /loadSeconds must be"), 1);
  EXPECT_EQ(s.g.LogCount("local-ads.json: /adSeconds must be"), 1);
  EXPECT_EQ(s.g.LogCount("local-ads.json: /colour is not an ad setting"), 1);
  EXPECT_FLOAT_EQ(s.service().settings().loadSeconds, 1.5f);
  EXPECT_FLOAT_EQ(s.service().settings().adSeconds, 5);
}

TEST(LocalAds, AnAdCutShortByASceneChangeCountsAsSkipped) {
  Sandbox s;
  s.UntilReady();
  s.skip->Click();
  s.g.Frames(1);
  // The open ad still has to deliver a result when its scene goes away. It reports skipped exactly
  // once and clears showing.
  s.g.LoadScene("Sandbox2");
  s.g.Frames(1);
  EXPECT_EQ(s.g.LogCount(AdsManagerTavrin::kSkippedLine), 1);
  EXPECT_FALSE(s.service().showing());
}

}  // namespace
