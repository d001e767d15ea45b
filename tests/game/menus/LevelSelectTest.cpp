/*
 * Checks the level buttons, the game-mode buttons and the paged level list against stored results
 * and a mode table. The scenes are assembled as JSON text: MenuWith supplies the model, menu and
 * transition, and LevelButton or ModeButton supplies the object under test. Stored results must be
 * written before the load, while the mode table is replaced on the live model after the load but
 * before the first frame. Tests then read sprites, texts and active states, or press a button and
 * follow it to the next scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/menus/HandlerButtonLvl.h"
#include "game/menus/HandlerGameModes.h"
#include "game/menus/LevelList.h"
#include "game/menus/MenuManager.h"
#include "support/TestGame.h"

namespace {

using game::HandlerButtonLvl;
using game::HandlerGameModes;
using testing_support::TestGame;
namespace keys = game::keys;

const char kOpen[] = "Art/UI/Button";
const char kLocked[] = "Art/UI/ButtonRound";
const char kUnlit[] = "Art/UI/StarEmpty";
const char kLit[] = "Art/UI/Star";

// The object name and every path inside it come from the level number: level 3 gives "L3",
// "L3/Num" and "L3/S0" to "L3/S2". Two buttons with the same level in one scene would share their
// paths. The sprites start as open and unlit, so a locked or starred look can only come from the
// component.
std::string LevelButton(int lvl, const std::string& mode) {
  const std::string n = "L" + std::to_string(lvl);
  return R"({"name":")" + n + R"(","components":[{"type":"Image","sprite":"Art/UI/Button"},
      {"type":"Button","onClick":[{"target":")" +
         n + R"(","component":"HandlerButtonLvl","operation":"LoadLevel"}]},
      {"type":"HandlerButtonLvl","lvl":)" +
         std::to_string(lvl) + R"(,"mode":")" + mode + R"(","textLvl":")" + n + R"(/Num",
       "ButtonSkin":["Art/UI/Button","Art/UI/ButtonRound"],
       "Stars":[")" +
         n + R"(/S0",")" + n + R"(/S1",")" + n + R"(/S2"],"StarsSprites":["Art/UI/StarEmpty","Art/UI/Star"]}],
     "children":[{"name":"Num","components":[{"type":"Text"}]},
       {"name":"S0","components":[{"type":"Image","sprite":"Art/UI/StarEmpty"}]},
       {"name":"S1","components":[{"type":"Image","sprite":"Art/UI/StarEmpty"}]},
       {"name":"S2","components":[{"type":"Image","sprite":"Art/UI/StarEmpty"}]}]})";
}

// The objects are pasted behind a comma, so the caller passes at least one object, without a
// leading comma. The transition's animator leaves Reveal only by the Launch trigger, which makes
// its state a sign that the menu is leaving.
std::string MenuWith(const std::string& objects) {
  return R"({"objects":[{"template":"Templates/ModelData"},
    {"name":"Menu","components":[{"type":"MenuManager","transition":"Transition"},{"type":"SceneLoader"}]},
    {"name":"Money","components":[{"type":"Text"}]},
    {"name":"Transition","components":[{"type":"Animator","controller":{"defaultState":"Reveal","states":[
      {"name":"Reveal","transitions":[{"to":"Launch","trigger":"Launch"}]},{"name":"Launch"}]}}]},)" +
         objects + "]}";
}

// What a player would see of one level button, reduced to plain values that can be compared.
struct Looks {
  bool interactable;
  std::string skin;
  int lit;
  std::string number;
};

Looks LooksOf(TestGame& g, int lvl) {
  const std::string n = "L" + std::to_string(lvl);
  engine::GameObject* b = g.FindAny(n);
  Looks l;
  l.interactable = b->GetComponent<engine::Button>()->interactable;
  // Sprites are compared by identity with the ones Find returns. Any other sprite gives "?", which
  // matches neither expected word.
  l.skin = b->GetComponent<engine::Image>()->sprite == engine::Sprite::Find(kOpen)     ? "open"
           : b->GetComponent<engine::Image>()->sprite == engine::Sprite::Find(kLocked) ? "locked"
                                                                                       : "?";
  l.lit = 0;
  // Counts lit stars wherever they are; their order is not checked.
  for (int i = 0; i < 3; ++i)
    if (g.FindAny(n + "/S" + std::to_string(i))->GetComponent<engine::Image>()->sprite == engine::Sprite::Find(kLit))
      ++l.lit;
  l.number = g.FindAny(n + "/Num")->GetComponent<engine::Text>()->text();
  return l;
}

TEST(HandlerButtonLvl, OpenLockedAndStarLooks) {
  struct Case {
    const char* what;
    int lvl;
    int result;  // of this level
    int before;  // result of the level before
    bool open;
    int lit;
  };
  // A result is the number of stars plus one: 4 lights three stars, 1 means completed without a
  // star, and 0 means no result. A level is open if it is the first, has a result itself, or
  // follows a level that has one. Level 9 with result 3 is thus open with two stars although level
  // 8 has none.
  for (const Case& c :
       {Case{"level 1 with no result", 1, 0, 0, true, 0}, Case{"level 5 after a skipped level 4", 5, 0, 1, true, 0},
        Case{"level 5 before level 4", 5, 0, 0, false, 0}, Case{"three stars", 3, 4, 4, true, 3},
        Case{"two stars", 3, 3, 4, true, 2}, Case{"one star", 3, 2, 4, true, 1},
        Case{"completed, no star", 3, 1, 4, true, 0},
        Case{"a result opens it whatever came before", 9, 3, 0, true, 2}}) {
    SCOPED_TRACE(c.what);
    TestGame g;
    keys::LevelResult(c.lvl, "rescue").Write(c.result);
    // Level 1 has no level before it.
    if (c.lvl > 1) keys::LevelResult(c.lvl - 1, "rescue").Write(c.before);
    g.LoadSceneJson(MenuWith(LevelButton(c.lvl, "rescue")));
    g.Frames(1);
    const Looks l = LooksOf(g, c.lvl);
    EXPECT_EQ(l.interactable, c.open);
    EXPECT_EQ(l.skin, c.open ? "open" : "locked");
    EXPECT_EQ(l.lit, c.lit);
    EXPECT_EQ(l.number, std::to_string(c.lvl));
  }
}

TEST(HandlerButtonLvl, TappingStartsTheLevelInItsModesScene) {
  struct Case {
    const char* what;
    int lvl;
    const char* mode;
    int tutorial;
    const char* scene;
  };
  // The intro replaces the game scene in one case only: level 1 of "normal" while the tutorial
  // flag is 0. Level 2, or level 1 of another mode, goes straight to its own scene with the same
  // flag.
  for (const Case& c : {Case{"normal 1 before the intro", 1, "normal", 0, "Intro"},
                        Case{"normal 1 after the intro", 1, "normal", 1, "Game"},
                        Case{"normal 2 before the intro", 2, "normal", 0, "Game"},
                        Case{"rescue 1 before the intro", 1, "rescue", 0, "GameRescue"},
                        Case{"oneshot 1", 1, "oneshot", 1, "GameOneshot"}}) {
    SCOPED_TRACE(c.what);
    TestGame g;
    keys::TutorialNormal.Write(c.tutorial);
    // Opens the button by giving the level before it a result. For level 1 this writes a key for
    // level 0, which has no effect on a level that is open anyway.
    keys::LevelResult(c.lvl - 1, c.mode).Write(1);
    g.LoadSceneJson(MenuWith(LevelButton(c.lvl, c.mode)));
    g.Frames(1);
    // Goes through the button's onClick entry, so the wiring in the scene is tested along with
    // LoadLevel.
    ASSERT_TRUE(g.FindAny("L" + std::to_string(c.lvl))->GetComponent<engine::Button>()->Click());
    g.Frames(1);
    EXPECT_EQ(g.FindAny("Transition")->GetComponent<engine::Animator>()->currentState(), "Launch");
    // The scene changes only after a delay that leaves time for the transition: about 0.3 s after
    // the tap the menu is still there, and 0.15 s later the load has been attempted.
    g.Seconds(0.3);
    EXPECT_EQ(g.engine().sceneName(), "test scene");
    g.Seconds(0.15);
    EXPECT_EQ(keys::Level.Read(), c.lvl);
    EXPECT_EQ(keys::Mode.Read(), c.mode);
    // The load counts if the scene is running or if the log names it exactly once as absent from
    // the game; either way the right scene was requested.
    EXPECT_TRUE(g.engine().sceneName() == c.scene ||
                g.LogCount("scene '" + std::string(c.scene) + "' is not part of the game") == 1);
  }
}

TEST(HandlerButtonLvl, AModeWithoutASceneWritesTheLevelAndTheMenuStaysUsable) {
  TestGame g;
  g.LoadSceneJson(MenuWith(LevelButton(1, "sandbox")));
  g.Frames(1);
  g.FindAny("L1")->GetComponent<engine::Button>()->Click();
  // Longer than the delay before a scene change, so the failed start is over when the checks run.
  g.Seconds(0.5);
  EXPECT_EQ(keys::Level.Read(), 1);
  EXPECT_EQ(keys::Mode.Read(), "sandbox");
  EXPECT_EQ(g.engine().sceneName(), "test scene");
  auto* menu = engine::FindObjectOfType<game::MenuManager>();
  // The menu has to give up leaving and the transition has to return to its first state, or the
  // player would be stuck behind it.
  EXPECT_FALSE(menu->leaving());
  EXPECT_EQ(g.FindAny("Transition")->GetComponent<engine::Animator>()->currentState(), "Reveal");
}

// Starts as a locked mode: Lock is active and New is hidden. The name starts as "?", so a
// translated name can only have been set by code.
std::string ModeButton(const std::string& mode) {
  return R"({"name":"ModeButton","components":[{"type":"Image"},{"type":"Button"},
      {"type":"Animator","controller":{"defaultState":"Idle","states":[
        {"name":"Idle","transitions":[{"to":"Launch","trigger":"Launch"}]},{"name":"Launch"}]}},
      {"type":"HandlerGameModes","mode":")" +
         mode + R"(","text":"ModeButton/Stars","unlocked":"ModeButton/Lock"}],
     "children":[{"name":"Name","components":[{"type":"Text","text":"?"},{"type":"TranslateThisText","key":"play"}]},
       {"name":"Stars","components":[{"type":"Text"}]},
       {"name":"New","active":false},
       {"name":"Lock"}]})";
}

// A game-mode table whose rescue mode needs 10 stars.
std::shared_ptr<const game::DirectoryGameModes> TenStarTable() {
  // Parsed from text in memory, so the thresholds and level counts stay fixed for these tests. The
  // 20 levels of "normal" also decide the number of pages in the list test below.
  return game::DirectoryGameModes::FromJson(nlohmann::json::parse(R"({"GameModesDirectory":[
    {"key":"GameMode1","banner":"Art/Modes/GameMode1","stars":0,"mode":"normal","lvls":20},
    {"key":"GameMode2","banner":"Art/Modes/GameMode2","stars":10,"mode":"rescue","lvls":12},
    {"key":"GameMode3","banner":"Art/Modes/GameMode3","stars":27,"mode":"oneshot","lvls":12}]})"),
                                            "test modes");
}

TEST(HandlerGameModes, StarsAgainstTheModesThreshold) {
  struct Case {
    const char* what;
    int stars;
    bool playedLevel1;
    bool open;
    bool called;
  };
  // Enough stars open the mode. It is announced with New and the Launch animation only while its
  // level 1 has no result, so 12 of 10 stars gives an announcement in one case and none in the
  // other.
  for (const Case& c : {Case{"7 of 10", 7, false, false, false}, Case{"12 of 10, new", 12, false, true, true},
                        Case{"12 of 10, played", 12, true, true, false}}) {
    SCOPED_TRACE(c.what);
    TestGame g;
    if (c.playedLevel1) keys::LevelResult(1, "rescue").Write(1);
    g.LoadSceneJson(MenuWith(ModeButton("rescue")));
    game::ModelData* model = game::ModelData::live();
    // Table and language have to be in place before the first frame, in which the button sets
    // itself up from them.
    model->directoryModes = TenStarTable();
    model->language = 1;
    g.Frames(1);
    // Set after that frame, so nothing done during start-up can replace it; CheckStars is then
    // called by hand to apply it.
    model->stars = c.stars;
    auto* button = engine::FindObjectOfType<HandlerGameModes>();
    button->CheckStars();
    // Gives the animator a frame to act on the trigger.
    g.Frames(1);
    EXPECT_EQ(g.FindAny("ModeButton/Stars")->GetComponent<engine::Text>()->text(), std::to_string(c.stars) + "/10");
    EXPECT_EQ(g.FindAny("ModeButton/Name")->GetComponent<engine::Text>()->text(), "Rescue");
    EXPECT_EQ(g.FindAny("ModeButton")->GetComponent<engine::Image>()->sprite,
              engine::Sprite::Find("Art/Modes/GameMode2"));
    EXPECT_EQ(button->starsNeeded, 10);
    EXPECT_EQ(g.FindAny("ModeButton/Lock")->activeSelf(), !c.open);
    EXPECT_EQ(g.FindAny("ModeButton/New")->activeSelf(), c.called);
    EXPECT_EQ(g.FindAny("ModeButton")->GetComponent<engine::Animator>()->currentState(), c.called ? "Launch" : "Idle");
    EXPECT_EQ(g.FindAny("ModeButton")->GetComponent<engine::Button>()->IsInteractable(), c.open);
  }
}

TEST(HandlerGameModes, AModeTheTableLacksKeepsItsAuthoredLook) {
  TestGame g;
  g.LoadSceneJson(MenuWith(ModeButton("puzzle")));
  g.Frames(1);
  engine::FindObjectOfType<HandlerGameModes>()->CheckStars();
  EXPECT_EQ(g.FindAny("ModeButton/Stars")->GetComponent<engine::Text>()->text(), "");
  // Without an entry there is no threshold to meet, so the lock stays.
  EXPECT_TRUE(g.FindAny("ModeButton/Lock")->activeSelf());
  EXPECT_GE(g.LogCount("no entry under the key ''"), 1);
}

TEST(LevelList, BuildsOnePageOfSixteenPerWorldFromTheTable) {
  TestGame g;
  g.LoadSceneJson(MenuWith(R"({"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"List","components":[{"type":"RectTransform"},
        {"type":"LevelList","mode":"normal","buttonTemplate":"Templates/UI/LevelButton","worldTitle":"Templates/UI/WorldTitle",
         "strip":"Canvas/List/Strip","previous":"Canvas/List/Prev","next":"Canvas/List/Next","visiblePages":1}],
       "children":[{"name":"Strip","components":[{"type":"RectTransform"}]},
         {"name":"Prev","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]},
         {"name":"Next","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]}]})"));
  // The pages are built during the first frame, so the table has to be replaced before it.
  game::ModelData::live()->directoryModes = TenStarTable();
  game::ModelData::live()->language = 1;
  g.Frames(1);
  auto* list = engine::FindObjectOfType<game::LevelList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->pageCount(), 2);  // 20 levels: 16 and 4
  // The argument true includes inactive objects; without it the buttons of the hidden second page
  // would not be found.
  auto buttons = [&](const char* page) {
    return g.FindAny(std::string("Canvas/List/Strip/") + page)->GetComponentsInChildren<HandlerButtonLvl>(true);
  };
  ASSERT_EQ(buttons("Page 1").size(), 16u);
  ASSERT_EQ(buttons("Page 2").size(), 4u);
  // Numbering runs on across pages: the first button of page 2 is 16 + 1 = 17 and the fourth is
  // 20.
  EXPECT_EQ(buttons("Page 2")[0]->lvl, 17);
  EXPECT_EQ(buttons("Page 2")[3]->lvl, 20);
  EXPECT_EQ(buttons("Page 2")[3]->mode, "normal");
  EXPECT_EQ(g.FindAny("Canvas/List/Strip/Page 2/World 2")->GetComponent<engine::Text>()->text(), "World 2");
  // One world shows at a time here; the arrows page through them.
  EXPECT_FALSE(g.FindAny("Canvas/List/Strip/Page 2")->activeSelf());
  // At the first page there is nothing to go back to, so only the forward arrow can be used.
  EXPECT_FALSE(g.FindAny("Canvas/List/Prev")->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(g.FindAny("Canvas/List/Next")->GetComponent<engine::Button>()->interactable);
  list->NextPage();
  // Lets the page change finish; only then is the old page expected to be hidden.
  g.Seconds(0.5);
  // Counted from zero, so 1 stands for the object named "Page 2".
  EXPECT_EQ(list->firstPage(), 1);
  EXPECT_TRUE(g.FindAny("Canvas/List/Strip/Page 2")->activeSelf());
  EXPECT_FALSE(g.FindAny("Canvas/List/Strip/Page 1")->activeSelf());
  EXPECT_FALSE(g.FindAny("Canvas/List/Next")->GetComponent<engine::Button>()->interactable);
  // At the last page the call changes nothing, even though it bypasses the disabled arrow.
  list->NextPage();  // no further world
  EXPECT_EQ(list->firstPage(), 1);
}

}  // namespace
