/*
 * Tests the menu's manager on a small scene written as JSON, where the panels are plain objects,
 * so its logic is checked without the real layout. The fixture clears the recorded analytics,
 * writes optional progress, loads the scene and finds the manager. Tests then call the manager's
 * methods directly, let game time pass for transitions and panel tweens, and compare panels,
 * labels, store keys and sent events. The store outlives a scene load, which is how one test
 * creates the menu a second time over existing progress.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/menus/HandlerStore.h"
#include "game/menus/MenuManager.h"
#include "game/services/Analytics.h"
#include "game/services/RewardedAds.h"
#include "support/TestGame.h"

namespace {

using game::MenuManager;
using testing_support::TestGame;
namespace keys = game::keys;

// A menu with every panel as a plain object; the store panel carries its handler.
std::string MenuScene(const std::string& extra = "") {
  // The manager's fields refer to the panels by object name, so a renamed object has to be renamed
  // in both places. Main is the one panel that starts active. The transition rests in "Reveal" and
  // moves to "Launch" by trigger, which is what the play test looks for. Text in `extra` lands
  // right after the last object of the array, so it has to begin with a comma, as in
  // ,{"name":"X"}.
  return R"({"objects":[
    {"template":"Templates/ModelData"},
    {"name":"backgroundSkins","children":[{"name":"Props"}]},
    {"name":"Menu","components":[
      {"type":"MenuManager","mainMenu":"Main","config":"Config","mainLevelList":"Normal",
       "rescueLevelList":"Rescue","oneshotLevelList":"Oneshot","store":"Store","transition":"Transition",
       "money":"Money","modes":"Modes","quitConfirm":"Quit","Skins":"SkinsPanel","skinsBg":"SkinsBg"},
      {"type":"SceneLoader"}]},
    {"name":"Money","components":[{"type":"Text","text":""}]},
    {"name":"Main"},
    {"name":"Modes","active":false},
    {"name":"Normal","active":false},
    {"name":"Rescue","active":false},
    {"name":"Oneshot","active":false},
    {"name":"Config","active":false},
    {"name":"Quit","active":false},
    {"name":"SkinsPanel","active":false},
    {"name":"SkinsBg","active":false},
    {"name":"Store","active":false,"components":[{"type":"HandlerStore","panelRewardMoney":"Store/Reward"}],
     "children":[{"name":"Reward","active":false}]},
    {"name":"Transition","components":[{"type":"Animator","controller":{"defaultState":"Reveal","states":[
      {"name":"Reveal","transitions":[{"to":"Launch","trigger":"Launch"}]},{"name":"Launch"}]}}]})" +
         extra + "]}";
}

// Holds a game and the manager of its current scene. Sent analytics events are kept statically, so
// they are cleared here or events of an earlier fixture would be counted too.
struct Menu {
  TestGame g;
  MenuManager* menu = nullptr;
  // `progress` writes the store before the menu is created.
  explicit Menu(void (*progress)() = nullptr) {
    game::Analytics::ClearSent();
    if (progress) progress();
    Load();
  }
  // Can be called again on the same fixture: the store keeps its values while the scene and its
  // manager are new. `menu` is looked up afresh each time because the old pointer belongs to the
  // scene that was replaced.
  void Load(const std::string& extra = "") {
    g.LoadSceneJson(MenuScene(extra));
    g.Frames(1);
    menu = engine::FindObjectOfType<MenuManager>();
  }
  // A scene asked for: loaded when the game has it, else the loader's line names it.
  bool Reached(const std::string& scene) {
    return g.engine().sceneName() == scene || g.LogCount("scene '" + scene + "' is not part of the game") > 0;
  }
  bool Sent(const std::string& event) {
    for (const auto& e : game::Analytics::Sent())
      if (e.name == event) return true;
    return false;
  }
  std::string Shown(const std::string& label) { return g.FindAny(label)->GetComponent<engine::Text>()->text(); }
};

void CompleteNormal(int from, int to) {
  // Both ends are included, and a range such as 1 to 0 writes nothing, which the fresh install
  // case relies on.
  for (int n = from; n <= to; ++n) keys::LevelResult(n, "normal").Write(2);
}

// Each row sets up a store, starts play and follows the start through the transition. A finished
// level 1 is enough to skip the intro even without the intro mark (second row), and with no
// unfinished level left the game starts again at level 1 (last row).
TEST(MenuManager, PlayStartsAtTheFirstUnfinishedNormalLevel) {
  struct Case {
    const char* what;
    // A negative number means all levels of the mode; the real count is taken from the model data
    // once the menu has been loaded.
    int completedUpTo;  // normal levels 1..n completed
    int tutorial;
    int level;
    const char* scene;
    bool tapPlayEvent;
  };
  for (const Case& c :
       {Case{"fresh install", 0, 0, 1, "Intro", true}, Case{"levels 1-4 done, no intro mark", 4, 0, 5, "Game", false},
        Case{"intro done, level 1 open", 0, 1, 1, "Game", false}, Case{"everything done", -1, 1, 1, "Game", false}}) {
    SCOPED_TRACE(c.what);
    Menu m;
    // Creating the menu has already written starting values, so the store is emptied before the
    // row's own progress goes in.
    m.g.engine().store().DeleteAll();
    const int all = game::ModelData::live()->directoryModes->ForMode("normal")->lvls;
    CompleteNormal(1, c.completedUpTo < 0 ? all : c.completedUpTo);
    if (c.tutorial) keys::TutorialNormal.Write(1);
    // A mode other than "normal" is stored first, so that the later change to "normal" shows the
    // moment StartPlay writes.
    keys::Mode.Write("rescue");
    m.menu->StartPlay();
    m.g.Frames(1);
    EXPECT_EQ(m.g.FindAny("Transition")->GetComponent<engine::Animator>()->currentState(), "Launch");
    m.g.Seconds(0.5);
    EXPECT_EQ(keys::Mode.Read(), "rescue");  // nothing written before the transition covered
    m.menu->StartPlay();                     // a second tap does not start a second time
    // About 0.7 s have passed since the first StartPlay but only 0.2 s since the second. The write
    // was not there after 0.5 s, so seeing it now shows that the second call did not restart the
    // wait.
    m.g.Seconds(0.2);
    EXPECT_EQ(keys::Level.Read(), c.level);
    EXPECT_EQ(keys::Mode.Read(), "normal");
    EXPECT_TRUE(m.Reached(c.scene));
    EXPECT_EQ(m.Sent("02_TapPlay"), c.tapPlayEvent);
    // Besides the intro's own first-minute events, the tap on play is the only one.
    size_t sent = 0;
    // The comparison adds 1 for each event with another name and 0 for the intro's. With the check
    // above, a total of 1 means that "02_TapPlay" is the only other event.
    for (const auto& e : game::Analytics::Sent()) sent += e.name != "03_FinishCinematic";
    EXPECT_EQ(sent, c.tapPlayEvent ? 1u : 0u);
  }
}

TEST(MenuManager, CreationShowsTheMoneyAndGivesTheStartingSkinsOnce) {
  Menu m;
  // Fresh install: the two starting skins, the first one equipped, tries reset.
  EXPECT_EQ(keys::Skin("Explosion1").Read(), 1);
  EXPECT_EQ(keys::Skin("HitWhite").Read(), 1);
  EXPECT_EQ(keys::Explosion.ReadOr(""), "Explosion1");
  EXPECT_EQ(keys::Tries.Read(), 1);
  EXPECT_EQ(m.Shown("Money"), "$ 0");

  // Every value now differs from what a fresh install gets, so the second creation shows what it
  // leaves alone (the equipped and removed skins, the money) and what it sets again (the tries,
  // from 5 back to 1).
  keys::Explosion.Write("Galaxy");
  keys::Skin("HitWhite").Write(0);
  keys::Money.Write(1234);
  keys::Tries.Write(5);
  m.Load();
  EXPECT_EQ(keys::Explosion.ReadOr(""), "Galaxy");
  EXPECT_EQ(keys::Skin("HitWhite").Read(), 0);
  EXPECT_EQ(m.Shown("Money"), "$ 1234");
  EXPECT_EQ(keys::Tries.Read(), 1);
}

TEST(MenuManager, BackgroundOfTheCurrentWorldGoesBehindTheRest) {
  Menu m([] {
    keys::Level.Write(17);
    keys::Mode.Write("normal");
  });
  engine::GameObject* parent = m.g.FindAny("backgroundSkins");
  // "Props" is in the scene from the start, so two children mean that one background was added. It
  // has to be at index 0, ahead of the existing child.
  ASSERT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(parent->transform().GetChild(0)->gameObject().name(), "Background normal_2");
  EXPECT_EQ(m.g.LogCount("Backgrounds/normal_2"), 1);
}

TEST(MenuManager, MissingBackgroundIsLoggedAndTheRestOfTheCreationGoesOn) {
  Menu m([] {
    keys::Level.Write(40);
    keys::Mode.Write("rescue");
    keys::Money.Write(7);
  });
  EXPECT_EQ(m.g.LogCount("no background template Backgrounds/rescue_3"), 1);
  // Only "Props" is left under the parent. The checks that follow cover steps of the creation that
  // must still run after the background could not be found.
  EXPECT_EQ(m.g.FindAny("backgroundSkins")->transform().childCount(), 1);
  EXPECT_EQ(m.Shown("Money"), "$ 7");
  EXPECT_EQ(keys::Explosion.ReadOr(""), "Explosion1");
  EXPECT_EQ(keys::Tries.Read(), 1);
}

TEST(MenuManager, PanelsSwitchAsTheButtonsAsk) {
  Menu m;
  auto shown = [&](const char* panel) { return MenuManager::IsOpen(m.g.FindAny(panel)); };
  m.menu->ShowLevelList("rescue");
  m.g.Seconds(0.5);
  EXPECT_TRUE(shown("Rescue"));
  EXPECT_FALSE(shown("Main"));
  m.menu->ShowLevelList("settings");  // not a list: nothing changes
  m.g.Seconds(0.5);
  EXPECT_TRUE(shown("Rescue"));
  m.menu->ShowConfig();
  m.menu->ShowStore();
  m.menu->ShowMainMenu();  // the lists go; the settings and the store stay over the main panel
  m.g.Seconds(0.5);
  EXPECT_TRUE(shown("Main"));
  EXPECT_FALSE(shown("Rescue"));
  EXPECT_TRUE(shown("Config"));
  EXPECT_TRUE(shown("Store"));
  m.menu->ShowSkins();
  m.g.Seconds(0.5);
  EXPECT_TRUE(shown("SkinsPanel"));
  EXPECT_TRUE(shown("SkinsBg"));
  EXPECT_FALSE(shown("Main"));
}

// A stand-in ads manager: an ad is ready when asked to be, and shows report the kind.
class FakeAds : public game::RewardedAds {
 public:
  bool ready = false;
  // -1 means no show has been asked for yet.
  int shownKind = -1;
  // Answers for its own placement only; a question about another one gets false even while `ready`
  // is set.
  bool IsAdReady(const std::string& placement) override { return ready && placement == kPlacement; }
  void ShowRewardedAd(int kind) override { shownKind = kind; }
};

TEST(MenuManager, AWatchedMoneyAdPaysFiftyAndShowsTheReward) {
  Menu m;
  keys::Money.Write(30);
  // 30 + 50 = 80 here, and the second reward below makes it 130, so each call pays once whether
  // the store is open or not.
  m.menu->RewardForAd();  // the store is hidden: money and label only
  EXPECT_EQ(keys::Money.Read(), 80);
  EXPECT_EQ(m.Shown("Money"), "$ 80");
  m.menu->ShowStore();
  m.g.Frames(1);
  m.menu->RewardForAd();
  EXPECT_EQ(keys::Money.Read(), 130);
  EXPECT_TRUE(m.g.FindAny("Store/Reward")->activeSelf());
  m.menu->CloseStore();
  // No frame has run since CloseStore, so the reward panel must go at once, while the store itself
  // is given time to fade out.
  EXPECT_FALSE(m.g.FindAny("Store/Reward")->activeSelf());
  m.g.Seconds(0.5);
  EXPECT_FALSE(m.g.FindAny("Store")->activeSelf());
}

TEST(MenuManager, MoneyAdAsksTheAdsManagerForKindMoney) {
  Menu m;
  m.menu->ShowAdForMoney();  // no ads manager: nothing happens
  auto* ads = m.g.scene().CreateObject("Ads")->AddComponent<FakeAds>();
  m.g.Frames(1);
  m.menu->ShowAdForMoney();
  // `ready` was never set on the fake, so the manager passes the request on without depending on
  // IsAdReady.
  EXPECT_EQ(ads->shownKind, game::RewardedAds::kMoney);
}

// Walks the whole back order: settings, then level list, modes and main panel, then the quit
// question, which a further press closes again. The wait inside `back` lets each panel finish
// closing before the next press.
TEST(MenuManager, BackKeyClosesTheTopPanelThenAsksBeforeQuitting) {
  Menu m;
  auto back = [&] {
    m.g.engine().input().BackPressed();
    m.g.Seconds(0.4);
  };
  auto shown = [&](const char* panel) { return MenuManager::IsOpen(m.g.FindAny(panel)); };
  m.menu->ShowModes();
  m.menu->ShowLevelList("oneshot");
  m.menu->ShowConfig();
  m.g.Seconds(0.4);
  back();
  EXPECT_FALSE(shown("Config"));
  EXPECT_TRUE(shown("Oneshot"));
  back();  // a level list goes back to the modes
  EXPECT_FALSE(shown("Oneshot"));
  EXPECT_TRUE(shown("Modes"));
  back();
  EXPECT_TRUE(shown("Main"));
  EXPECT_FALSE(shown("Modes"));
  back();  // on the main panel: the question, not the end
  EXPECT_TRUE(shown("Quit"));
  EXPECT_FALSE(m.g.engine().quitRequested());
  back();  // back again keeps playing
  EXPECT_FALSE(shown("Quit"));
  EXPECT_FALSE(m.g.engine().quitRequested());
  m.menu->AskQuit();
  // Confirming is the only step here that requests the end; it takes effect without running a
  // frame.
  m.menu->QuitGame();
  EXPECT_TRUE(m.g.engine().quitRequested());
}

}  // namespace
