/*
 * Runs the skins panel on a hand-written scene and checks its list, purchases, random draws,
 * equipping, preview blasts and events. Each test stores owned skins and money first, then loads
 * the scene, because the panel builds its buttons from that stored progress. Actions go through
 * the panel's methods or a clicked button, and results are read from the visible objects, the
 * store and the sent events. The last test kills a child process in the middle of a purchase and
 * inspects the database it leaves behind.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/blast/ControllerSkinSelection.h"
#include "game/data/StoreKeys.h"
#include "game/menus/MenuManager.h"
#include "game/services/Analytics.h"
#include "game/skins/HandlerSkinsPanel.h"
#include "support/TestGame.h"

namespace {

using game::HandlerSkinsPanel;
using testing_support::TestGame;
namespace keys = game::keys;

// The panel with every part it drives as a plain object, the real skin table, a preview
// controller beside it and a menu with a money label and a money panel.
const char* const kPanelScene = R"({"objects":[
  {"template":"Templates/ModelData"},
  {"name":"backgroundSkins"},
  {"name":"Menu","components":[{"type":"MenuManager","money":"Money","store":"Store","mainMenu":"Main","Skins":"Panel"},
                               {"type":"SceneLoader"}]},
  {"name":"Money","components":[{"type":"Text","text":""}]},
  {"name":"Main"},
  {"name":"Store","active":false},
  {"name":"Indicator"},
  {"name":"SkinButton","active":false,"components":[{"type":"Image"},{"type":"Button"}],"children":[
    {"name":"Picture","components":[{"type":"Image"}]},
    {"name":"Selected","active":false},
    {"name":"Lock","active":false,"children":[{"name":"Price","components":[{"type":"Text","text":""}]}]}]},
  {"name":"Panel","components":[
    {"type":"HandlerSkinsPanel","gatchaCost":300,"gatchaPanel":"Panel/Gatcha","rewardPanel":"Panel/Reward",
     "buyPanel":"Panel/Buy","usePanel":"Panel/Use","equippedPanel":"Panel/Equipped","button":{"object":"SkinButton"},
     "skinsList":"Panel/List","skins":"tables/Skins","skinButton":"Panel/SkinsTab","gatchaButton":"Panel/GatchaTab",
     "buyButtonGatcha":"Panel/Gatcha/BuyGatcha","gatchaCostText":"Panel/Gatcha/Cost","ballRandom":"Panel/Gatcha/Ball",
     "priceText":"Panel/Buy/Price"},
    {"type":"ControllerSkinSelection","IndicatorTemplate":"Templates/Blast/Indicator",
     "OverlapTemplate":"Templates/Blast/Probe","LabelExplode":"Templates/Blast/Label"}],
   "children":[
    {"name":"List"},
    {"name":"Buy","active":false,"children":[{"name":"Price","components":[{"type":"Text","text":""}]}]},
    {"name":"Use","active":false},
    {"name":"Equipped","active":false},
    {"name":"SkinsTab","components":[{"type":"Image"},{"type":"Button"}]},
    {"name":"GatchaTab","components":[{"type":"Image"},{"type":"Button"}]},
    {"name":"Gatcha","components":[{"type":"Animator","controller":{"defaultState":"Idle","states":[
       {"name":"Idle","transitions":[{"to":"Launch","trigger":"Launch"}]},{"name":"Launch","length":5}]}}],
     "children":[
      {"name":"Ball","components":[{"type":"RandomBallColorGatcha","balls":[{"top":"Art/UI/Star","bottom":"Art/UI/Coin"}]}],
       "children":[{"name":"Bottom","components":[{"type":"Image"}]},{"name":"Top","components":[{"type":"Image"}]}]},
      {"name":"Offer","children":[{"name":"Picture","components":[{"type":"Image"}]}]},
      {"name":"BuyGatcha","components":[{"type":"Image"},{"type":"Button"}]},
      {"name":"Cost","components":[{"type":"Text","text":""}]}]},
    {"name":"Reward","active":false,"children":[{"name":"Card","children":[{"name":"Picture","components":[{"type":"Image"}]}]}]}]}]})";

// The order matters: the first test compares it with the panel's buttons position by position.
const std::vector<std::string> kAllSkins = {"Explosion1", "HitWhite", "Explosion2", "Explosion3", "Confetti",
                                            "Frost",      "Toxic",    "Hearts",     "Galaxy"};

// Stored progress: the skins owned (the first one equipped) and the money.
void Own(const std::vector<std::string>& owned, int money) {
  for (const std::string& s : owned) keys::Skin(s).Write(1);
  // The list must not be empty, since its first entry becomes the equipped skin.
  keys::Explosion.Write(owned.front());
  keys::Money.Write(money);
}
// Keeps the order of kAllSkins, so Own equips Explosion1 unless that skin is among the locked
// ones.
std::vector<std::string> AllBut(const std::set<std::string>& locked) {
  std::vector<std::string> out;
  for (const std::string& s : kAllSkins)
    if (!locked.count(s)) out.push_back(s);
  return out;
}

// Progress is written by a callback because it needs the store opened by the TestGame member, yet
// has to be there before the scene loads and the panel reads it.
struct Panel {
  TestGame g;
  HandlerSkinsPanel* panel = nullptr;
  explicit Panel(const std::function<void()>& progress) {
    game::Analytics::ClearSent();
    progress();
    g.LoadSceneJson(kPanelScene);
    g.Frames(1);
    panel = engine::FindObjectOfType<HandlerSkinsPanel>();
  }
  engine::GameObject* at(const std::string& path) { return g.FindAny(path); }
  // Looks at the whole parent chain, so a part that is active inside a hidden page counts as not
  // shown.
  bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }
  // Clicks a skin's button as a finger would.
  void Pick(const std::string& skin) { ASSERT_TRUE(at("Panel/List/" + skin)->GetComponent<engine::Button>()->Click()); }
  engine::Image* Picture(const std::string& skin) {
    return at("Panel/List/" + skin + "/Picture")->GetComponent<engine::Image>();
  }
  int Sent(const std::string& event) {
    int n = 0;
    for (const auto& e : game::Analytics::Sent()) n += e.name == event;
    return n;
  }
  // Joins the names of all the action panels that are visible. Comparing with a single name
  // therefore also proves that the other two are hidden.
  std::string ActionShown() {
    std::string out;
    for (const char* p : {"Buy", "Use", "Equipped"})
      if (shown(std::string("Panel/") + p)) out += p;
    return out;
  }
};

TEST(HandlerSkinsPanel, BuildsAButtonPerSkinAndOpensOnTheGachaWithTheEquippedSkinSelected) {
  // Own equips its first entry, so HitWhite is worn although Explosion1 comes first in the list.
  Panel p([] { Own({"HitWhite", "Explosion1"}, 0); });
  ASSERT_EQ(p.at("Panel/List")->transform().childCount(), int(kAllSkins.size()));
  for (int i = 0; i < int(kAllSkins.size()); ++i)
    EXPECT_EQ(p.at("Panel/List")->transform().GetChild(i)->gameObject().name(), kAllSkins[size_t(i)]);
  EXPECT_TRUE(p.Picture("Explosion1")->enabled());
  EXPECT_NE(p.Picture("Explosion1")->sprite, nullptr);
  EXPECT_FALSE(p.shown("Panel/List/Explosion1/Lock"));
  EXPECT_FALSE(p.Picture("Galaxy")->enabled());
  EXPECT_TRUE(p.shown("Panel/List/Galaxy/Lock"));
  EXPECT_EQ(p.at("Panel/List/Galaxy/Lock/Price")->GetComponent<engine::Text>()->text(), "$1000");
  EXPECT_EQ(p.panel->totalSkinsUnlocked, 2);
  EXPECT_TRUE(p.shown("Panel/Gatcha"));
  EXPECT_EQ(p.at("Panel/Gatcha/Cost")->GetComponent<engine::Text>()->text(), "$300");
  EXPECT_FLOAT_EQ(p.at("Panel/GatchaTab")->GetComponent<engine::Image>()->color.a, 0.8f);
  EXPECT_EQ(p.panel->currentButton->name(), "HitWhite");
  EXPECT_TRUE(p.shown("Panel/List/HitWhite/Selected"));
  EXPECT_EQ(p.ActionShown(), "Equipped");
  EXPECT_EQ(p.panel->GetComponent<game::ControllerSkinSelection>()->skin, "HitWhite");
  // Every later opening shows the skins page.
  p.at("Panel")->SetActive(false);
  p.at("Panel")->SetActive(true);
  EXPECT_FALSE(p.shown("Panel/Gatcha"));
  EXPECT_FLOAT_EQ(p.at("Panel/SkinsTab")->GetComponent<engine::Image>()->color.a, 0.8f);
}

TEST(HandlerSkinsPanel, BuyFirstSkinIsSentOnceOnTheFirstGachaAndOnEveryGachaOfAPanelBuiltWithOneSkin) {
  struct Case {
    const char* what;
    std::vector<std::string> owned;
    int firstGachaMark;
    std::vector<int> sentAfterEach;
  };
  // Two rules add up here. The first gacha ever sends the event once, and a panel built with one
  // owned skin sends it on each gacha. One skin with no mark therefore gives 2, then 3 and 4; with
  // the mark already set it gives 1, 2 and 3. The skin count is the one from building the panel,
  // since the draws themselves add skins.
  for (const Case& c : {Case{"fresh install: two skins", {"Explosion1", "HitWhite"}, 0, {1, 1, 1}},
                        Case{"one skin, first gacha ever", {"Explosion1"}, 0, {2, 3, 4}},
                        Case{"one skin, gachas bought before", {"Explosion1"}, 1, {1, 2, 3}}}) {
    SCOPED_TRACE(c.what);
    Panel p([&] {
      // 10000 covers the three gachas of 300 each, so none is refused for lack of money.
      Own(c.owned, 10000);
      keys::BuySkinFirstTime.Write(c.firstGachaMark);
    });
    for (int expected : c.sentAfterEach) {
      p.panel->BuyGatcha();
      EXPECT_EQ(p.Sent("09_BuyFirstSkin"), expected);
    }
    EXPECT_EQ(keys::BuySkinFirstTime.Read(), 1);
  }
}

TEST(HandlerSkinsPanel, ASkinCostsExactlyItsPriceAndBuyingEquipsIt) {
  // Explosion2 costs 250, so the two amounts are the exact price and one below it. At 249 the
  // store, the lock and the buy panel must all stay as they were.
  for (int money : {250, 249}) {
    SCOPED_TRACE(money);
    Panel p([&] { Own({"Explosion1", "HitWhite"}, money); });
    p.Pick("Explosion2");
    EXPECT_EQ(p.ActionShown(), "Buy");
    EXPECT_EQ(p.at("Panel/Buy/Price")->GetComponent<engine::Text>()->text(), "$250");
    p.panel->BuySkin();
    const bool bought = money >= 250;
    EXPECT_EQ(keys::Money.Read(), bought ? 0 : money);
    EXPECT_EQ(keys::Skin("Explosion2").Read(), bought ? 1 : 0);
    EXPECT_EQ(keys::Explosion.Read(), bought ? "Explosion2" : "Explosion1");
    EXPECT_EQ(p.ActionShown(), bought ? "Equipped" : "Buy");
    EXPECT_EQ(p.Picture("Explosion2")->enabled(), bought);
    EXPECT_EQ(p.shown("Panel/List/Explosion2/Lock"), !bought);
    EXPECT_EQ(p.at("Money")->GetComponent<engine::Text>()->text(), bought ? "$ 0" : "$ " + std::to_string(money));
    EXPECT_EQ(p.Sent("10_EquipedSkin"), bought ? 1 : 0);
    if (bought) {
      EXPECT_EQ(p.Picture("Explosion2")->sprite, engine::Sprite::Find("Art/Skins/Explosion2"));
    }
  }
}

TEST(HandlerSkinsPanel, AGachaOneBelowItsCostOpensTheMoneyPanelAndChargesNothing) {
  Panel p([] { Own({"Explosion1", "HitWhite"}, 299); });
  p.panel->BuyGatcha();
  // The money panel is given one frame to open before it is checked.
  p.g.Frames(1);
  EXPECT_TRUE(game::MenuManager::IsOpen(p.at("Store")));
  EXPECT_EQ(keys::Money.Read(), 299);
  EXPECT_EQ(p.panel->LockedSkins().size(), kAllSkins.size() - 2);
  EXPECT_EQ(keys::Explosion.Read(), "Explosion1");
  EXPECT_TRUE(p.shown("Panel/Gatcha/BuyGatcha"));
  EXPECT_EQ(p.Sent("09_BuyFirstSkin"), 0);
}

TEST(HandlerSkinsPanel, TheDrawIsUniformOverTheLockedSkins) {
  const std::set<std::string> locked = {"Confetti", "Frost", "Toxic"};
  Panel p([&] {
    // Many draws: the store in memory, where a write costs no disk sync.
    engine::Store& store = engine::Engine::current().store();
    store.Close();
    ASSERT_TRUE(store.Open(":memory:"));
    Own(AllBut(locked), 0);
  });
  constexpr int kDraws = 600;  // 200 expected each; a standard deviation is about 11.5
  std::map<std::string, int> won;
  for (int i = 0; i < kDraws; ++i) {
    // Exactly one gacha's cost is stored for each draw, so the balance must be 0 afterwards.
    keys::Money.Write(300);
    p.panel->BuyGatcha();
    const std::string skin = keys::Explosion.Read();
    ++won[skin];
    ASSERT_TRUE(locked.count(skin)) << skin;
    EXPECT_EQ(keys::Money.Read(), 0);
    // This works only because each draw asks the store again which skins are locked; a list
    // remembered from building the panel would run out after three draws.
    keys::Skin(skin).Write(0);  // locked again for the next draw
  }
  for (const std::string& s : locked) {
    // The deviation is the root of 600 * 1/3 * 2/3, about 11.5, so the limits of 150 and 250 lie
    // more than four deviations from 200. A fair draw very rarely fails here.
    EXPECT_GT(won[s], 150) << s;
    EXPECT_LT(won[s], 250) << s;
  }
}

TEST(HandlerSkinsPanel, TheLastSkinIsAlwaysDrawnAndThenNoGachaIsOffered) {
  // With a single locked skin the draw has one possible outcome, and 700 less the cost of 300
  // leaves 400.
  Panel p([] { Own(AllBut({"Galaxy"}), 700); });
  p.panel->BuyGatcha();
  EXPECT_EQ(keys::Skin("Galaxy").Read(), 1);
  EXPECT_EQ(keys::Explosion.Read(), "Galaxy");
  EXPECT_EQ(keys::Money.Read(), 400);
  EXPECT_EQ(p.panel->currentButton->name(), "Galaxy");
  EXPECT_FALSE(p.shown("Panel/Gatcha/BuyGatcha"));
  EXPECT_TRUE(p.Picture("Galaxy")->enabled());
  // Skin and money are stored at the moment of buying, while the reward card appears between 2.2
  // and 2.4 s later. A game closed during the animation has therefore already stored the skin.
  p.g.Seconds(2.2);
  EXPECT_FALSE(p.shown("Panel/Reward"));
  p.g.Seconds(0.2);
  EXPECT_TRUE(p.shown("Panel/Reward"));
  EXPECT_EQ(p.at("Panel/Reward/Card/Picture")->GetComponent<engine::Image>()->sprite,
            engine::Sprite::Find("Art/Skins/Galaxy"));
  p.panel->ClaimGatcha();
  EXPECT_FALSE(p.shown("Panel/Reward"));
  EXPECT_FALSE(p.shown("Panel/Gatcha/BuyGatcha"));
  EXPECT_FALSE(p.at("Panel/Gatcha/Offer/Picture")->GetComponent<engine::Image>()->enabled());
  // Asked for anyway: nothing is charged and the equipped skin stays.
  p.panel->BuyGatcha();
  EXPECT_EQ(keys::Money.Read(), 400);
  EXPECT_EQ(keys::Explosion.Read(), "Galaxy");
  EXPECT_FALSE(p.shown("Panel/Gatcha/BuyGatcha"));
}

TEST(HandlerSkinsPanel, SelectingUsingAndTheFirstEquipEvent) {
  Panel p([] { Own({"Explosion1", "HitWhite", "Frost"}, 0); });
  p.Pick("HitWhite");
  EXPECT_EQ(p.ActionShown(), "Use");
  EXPECT_EQ(p.panel->GetComponent<game::ControllerSkinSelection>()->skin, "HitWhite");
  EXPECT_TRUE(p.shown("Panel/List/HitWhite/Selected"));
  EXPECT_FALSE(p.shown("Panel/List/Explosion1/Selected"));
  // The line is logged when the selection moves from Explosion1 to HitWhite, so its count shows
  // whether a second pick of the same skin repeated the work.
  const int tests = p.g.LogCount("Explosion1  HitWhite");
  EXPECT_EQ(tests, 1);
  p.Pick("HitWhite");  // already selected: nothing is done again
  EXPECT_EQ(p.g.LogCount("Explosion1  HitWhite"), tests);
  EXPECT_EQ(p.ActionShown(), "Use");

  // ActionShown joins all visible panels, so the Use panel is hidden by hand before only Equipped
  // is expected.
  p.at("Panel/Use")->SetActive(false);
  p.panel->UseSkin();
  EXPECT_EQ(keys::Explosion.Read(), "HitWhite");
  EXPECT_EQ(p.ActionShown(), "Equipped");
  EXPECT_EQ(p.Sent("10_EquipedSkin"), 1);
  p.Pick("Frost");
  EXPECT_EQ(p.ActionShown(), "Use");
  p.panel->UseSkin();
  EXPECT_EQ(keys::Explosion.Read(), "Frost");
  // The event belongs to the first equip only: wearing a second skin leaves the count at 1.
  EXPECT_EQ(p.Sent("10_EquipedSkin"), 1);
  // A locked skin shows the buy panel and cannot be worn.
  p.Pick("Galaxy");
  EXPECT_EQ(p.ActionShown(), "Buy");
  // The panel has to check ownership itself, because UseSkin can be called while a locked skin is
  // selected.
  p.panel->UseSkin();
  EXPECT_EQ(keys::Explosion.Read(), "Frost");
}

// Times (scaled seconds) at which a preview blast of `skin` appeared over `seconds`.
std::vector<double> PreviewBlasts(Panel& p, const std::string& skin, double seconds) {
  std::vector<double> at;
  // Assumes 60 frames a second, so 4 s are 240 frames.
  const int frames = int(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    p.g.Frames(1);
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->gameObject().name() == skin + "_3") {
        at.push_back(p.g.engine().time().time);
        // The blast object can live for many frames. With its name changed it no longer matches,
        // while a new blast of the same skin still does.
        ps->gameObject().SetName("seen");  // counted once
      }
  }
  return at;
}

TEST(HandlerSkinsPanel, ThePreviewPausesOnTheGachaPageAndPlaysAtMostOncePerDelay) {
  Panel p([] { Own({"Explosion1", "HitWhite"}, 0); });
  // The panel first opens on the gacha page, where four seconds must pass without a blast.
  EXPECT_TRUE(PreviewBlasts(p, "Explosion1", 4).empty());
  p.panel->OpenSkins();
  const std::vector<double> at = PreviewBlasts(p, "Explosion1", 6.1);
  EXPECT_GE(at.size(), 3u);
  // With at least 1.5 s between blasts, 6.1 s hold at most five, for example at 0, 1.5, 3, 4.5 and
  // 6.
  EXPECT_LE(at.size(), 5u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 1.5 - 1e-6);
}

// A test part that ends the process the moment the panel it sits on is hidden: a kill in the
// middle of an operation, after its first writes.
struct KillWhenHidden : engine::Component {
  // SIGKILL cannot be caught, so no destructor or closing step runs and the database holds just
  // what had reached it by then.
  void OnDisable() override { raise(SIGKILL); }
};

// Runs `body` in a child whose game is killed inside it; returns the child's store file.
std::string KilledDuring(const std::function<void(Panel&)>& body) {
  // The child creates its own data folder after the fork, and the parent shares no memory with it,
  // so the folder's path comes back through a pipe.
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    // The game is built in the child alone, so the parent never holds this database open while the
    // child uses it.
    Panel p([] { Own({"Explosion1", "HitWhite"}, 1000); });
    const std::string dir = p.g.dataDir();
    // The path is sent before the body runs, because nothing can be sent after the kill. _exit
    // leaves without destructors or exit handlers, so the child does not go on as a second test
    // runner.
    if (write(pipeFds[1], dir.data(), dir.size()) != ssize_t(dir.size())) _exit(2);
    close(pipeFds[1]);
    body(p);
    _exit(3);  // not killed: the test fails below
  }
  // The parent must close its own write end, or the read loop below would wait forever for the end
  // of the data.
  close(pipeFds[1]);
  std::string dir;
  char buffer[256];
  // Read returns 0 once the last write end is closed. A path longer than the buffer arrives in
  // several pieces, which are joined.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) dir.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  // Waiting for the child's end makes sure it no longer writes to the database when the caller
  // opens it.
  waitpid(child, &status, 0);
  // A child that ended through _exit was not stopped by a signal, so codes 2 and 3 both fail this
  // check.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed inside the purchase";
  return dir;
}

TEST(HandlerSkinsPanel, AKillInsideAPurchaseLeavesTheMoneyAndTheSkinsAsBefore) {
  struct Case {
    const char* what;
    std::function<void(Panel&)> body;
  };
  const Case cases[] = {
      {"buying a skin, killed as the buy panel hides",
       [](Panel& p) {
         p.Pick("Frost");
         // Added after Pick has opened the buy panel, so the next time the panel is hidden is
         // inside BuySkin.
         p.at("Panel/Buy")->AddComponent<KillWhenHidden>();
         p.panel->BuySkin();
       }},
      {"a gacha, killed as its buy button hides",
       [](Panel& p) {
         p.at("Panel/Gatcha/BuyGatcha")->AddComponent<KillWhenHidden>();
         p.panel->BuyGatcha();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = KilledDuring(c.body);
    ASSERT_FALSE(dir.empty());
    {
      // A separate store reads the file as the next start of the game would. The inner block
      // closes it before the folder is removed.
      engine::Store store;
      ASSERT_TRUE(store.Open(dir + "/progress.db"));
      // The default of -1 tells a missing money entry from a real balance. An amount of 750 or 700
      // would mean that the charge was kept without the rest of the purchase.
      EXPECT_EQ(store.GetInt("money", -1), 1000);
      for (const std::string& s : AllBut({"Explosion1", "HitWhite"})) EXPECT_EQ(store.GetInt("Skin_" + s, 0), 0) << s;
      EXPECT_EQ(store.GetString("Explosion", ""), "Explosion1");
    }
    // The killed child could not clean up after itself, so its folder is removed here. With the
    // error code, a failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

}  // namespace
