#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/services/Analytics.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
using testing_support::TestGame;

struct Mode {
  const char* mode;
  const char* scene;
  int tutorialLevel;
  const char* firstPlayEvent;  // empty: none
};
constexpr Mode kModes[] = {{"normal", "Game", 2, ""},
                           {"oneshot", "GameOneshot", 1, "12_PlayOneShot"},
                           {"rescue", "GameRescue", 1, "11_PlaySaveIt"}};

// One installation: each Load is a fresh session of the mode's scene on the same store.
struct Install {
  TestGame g;
  game::GameManager* manager = nullptr;
  void Load(const Mode& m, int level) {
    keys::Level.Write(level);
    keys::Mode.Write(m.mode);
    game::Analytics::ClearSent();
    ASSERT_TRUE(g.LoadScene(m.scene));
    g.Frames(1);
    manager = engine::FindObjectOfType<game::GameManager>();
    ASSERT_NE(manager, nullptr);
  }
  bool TutorialShown() { return g.Find("PlayScene/Canvas/Tutorial") != nullptr; }
  int Sent(const std::string& name) {
    int n = 0;
    for (const auto& e : game::Analytics::Sent()) n += e.name == name;
    return n;
  }
};

TEST(ModeLevel, EachModeLoadsItsLevelTemplateAndShowsItsTutorialOnceOnItsLevel) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.mode);
    Install i;
    if (m.tutorialLevel != 1) {
      i.Load(m, 1);
      EXPECT_FALSE(i.TutorialShown()) << "not on level 1";
      EXPECT_EQ(keys::TutorialOverlay(m.mode).Read(), 0);
    }
    i.Load(m, m.tutorialLevel);
    ASSERT_TRUE(i.manager->currentLevel);
    EXPECT_EQ(i.manager->currentLevel->name(), "Level " + std::to_string(m.tutorialLevel));
    EXPECT_GE(i.manager->ObjsTarget.size(), 1u);
    EXPECT_GE(i.manager->bombs->numNormal + i.manager->bombs->numGold, 1);
    EXPECT_TRUE(i.TutorialShown());
    EXPECT_EQ(keys::TutorialOverlay(m.mode).Read(), 1);
    EXPECT_EQ(keys::WorldUnlocked(1, m.mode).Read(), 1);
    i.Load(m, m.tutorialLevel);
    EXPECT_FALSE(i.TutorialShown()) << "once per mode, ever";
  }
}

TEST(ModeLevel, TheFirstPlayOfAModeIsRecordedOnce) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.mode);
    Install i;
    i.Load(m, 2);
    if (*m.firstPlayEvent) {
      EXPECT_EQ(i.Sent(m.firstPlayEvent), 1);
    }
    EXPECT_EQ(i.Sent("12_PlayOneShot") + i.Sent("11_PlaySaveIt"), *m.firstPlayEvent ? 1 : 0);
    i.Load(m, 3);
    EXPECT_EQ(i.Sent("12_PlayOneShot") + i.Sent("11_PlaySaveIt"), 0) << "later loads send nothing";
  }
}

TEST(ModeLevel, AMissingLevelTemplateStopsTheCreation) {
  Install i;
  // Every level number of world 1 has its template, so the gap is level 0 of the normal
  // mode: its world 0 has a backdrop (the tutorial's) but no level of its own.
  i.Load(kModes[0], 0);
  EXPECT_EQ(i.g.LogCount("no level template at 'Levels/normal/Level 0'"), 1);
  EXPECT_FALSE(i.manager->currentLevel);
  EXPECT_EQ(i.manager->bombs->numNormal, 0) << "no bombs stocked";
  // A rescue session with no mode stored reads the empty text: no such template either.
  i.g.engine().store().DeleteKey(keys::Mode.name);
  keys::Level.Write(1);
  ASSERT_TRUE(i.g.LoadScene("GameRescue"));
  i.g.Frames(1);
  EXPECT_EQ(i.g.LogCount("no level template at 'Levels//Level 1'"), 1);
  EXPECT_EQ(keys::FirstTimePlayedSaveIt.Read(), 0) << "a level that is not built is not a first play";
}

}  // namespace
