/*
 * Follows a level session from its start to the win menu or the retry menu. The tests move targets
 * by hand and let time pass: a target found outside the play area leaves the list, and when the
 * list is empty the completion follows half a second later. Using the last bomb starts a separate
 * wait of 3 seconds for the retry offer. Most of the timing tests set these two waits against each
 * other.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/play/LevelData.h"
#include "game/play/PointsCounter.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using game::GameManager;
using testing_support::PlayScene;
using testing_support::TestGame;

// A target without a body, moved by the test.
std::string Target(const std::string& name, float x, float y) {
  // Gives one object without a comma after it, so callers with several targets join them with ","
  // themselves.
  return R"({"name":")" + name + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) +
         R"(,0],"components":[{"type":"PointsCounter"}]})";
}

// Loads the scene and runs one frame, so the manager has collected its targets and stocked its
// bombs before a test touches them.
struct Session {
  TestGame g;
  GameManager* manager = nullptr;
  explicit Session(int bombs = 2, int gold = 1, const std::string& objects = Target("T1", 0, 0)) {
    g.LoadSceneJson(PlayScene(bombs, gold, objects));
    g.Frames(1);
    manager = engine::FindObjectOfType<GameManager>();
  }
  engine::GameObject* Win() { return manager->nextMenu.get(); }
  engine::GameObject* Retry() { return manager->retryMenu.get(); }
  // Spends the bombs with no blast and no time passing, so the wait for the retry offer starts at
  // this call.
  void UseAllBombs() {
    while (manager->bombs->areThereAnyBombs()) manager->BombEvent();
  }
  // -6 is below the lower edge at -5. The move alone changes nothing; the manager notices it in
  // the next frame.
  void MoveOut(const std::string& name) { g.Find(name)->transform().SetPosition({0, -6, 0}); }
};

TEST(Session, PlayAreaEdges) {
  struct Case {
    glm::vec3 pos;
    bool out;
  };
  // The edges themselves count as inside: 5 is in and 5.001 is out. There is no upper limit, and
  // depth plays no part, as the last case shows.
  for (const Case& c :
       {Case{{5, 0, 0}, false}, Case{{5.001f, 0, 0}, true}, Case{{-5, 0, 0}, false}, Case{{-5.001f, 0, 0}, true},
        Case{{0, -5, 0}, false}, Case{{0, -5.001f, 0}, true}, Case{{0, 100, 0}, false}, Case{{4.9f, 1000, -30}, false}})
    EXPECT_EQ(GameManager::IsOut(c.pos), c.out) << c.pos.x << "," << c.pos.y;
}

TEST(Session, TargetHighAboveStaysInPlayUntilItFallsOut) {
  Session s(1, 0, Target("T1", 0, 100));
  s.g.Frames(5);
  EXPECT_EQ(s.manager->ObjsTarget.size(), 1u);
  s.g.Find("T1")->transform().SetPosition({0, -5, 0});
  s.g.Frames(1);
  EXPECT_EQ(s.manager->ObjsTarget.size(), 1u);
  s.g.Find("T1")->transform().SetPosition({0, -5.001f, 0});
  s.g.Frames(1);
  EXPECT_TRUE(s.manager->ObjsTarget.empty());
  // Leaving takes the object out of the scene as well as out of the list.
  EXPECT_EQ(s.g.Find("T1"), nullptr);
}

TEST(Session, CreationStocksTheBombsAndCollectsTheTargets) {
  Session s(2, 1, Target("T1", 0, 0) + "," + Target("T2", 1, 0));
  EXPECT_EQ(s.manager->ObjsTarget.size(), 2u);
  EXPECT_EQ(s.manager->bombs->numNormal, 2);
  EXPECT_EQ(s.manager->bombs->numGold, 1);
  // One icon for each bomb: 2 normal and 1 gold make 3 children.
  EXPECT_EQ(s.manager->bombs->transform().childCount(), 3);
  EXPECT_EQ(s.manager->level->cameraZoom, 4);
}

TEST(Session, DefaultLevelDataStocksNoBombs) {
  Session s(0, 0);
  EXPECT_EQ(s.manager->bombs->transform().childCount(), 0);
  EXPECT_FALSE(s.manager->bombs->areThereAnyBombs());
}

TEST(Session, IconsGoDarkGoldFirst) {
  Session s(2, 1);
  // Icons are found by child index, normal ones first, so with 2 normal and 1 gold the gold icon
  // is at 2. They go dark from the end of the row.
  auto lit = [&](int i) {
    return s.manager->bombs->transform().GetChild(i)->gameObject().GetComponent<engine::Image>()->enabled();
  };
  s.manager->BombEvent();
  EXPECT_TRUE(lit(0) && lit(1) && !lit(2));
  s.manager->BombEvent();
  EXPECT_TRUE(lit(0) && !lit(1));
  EXPECT_TRUE(s.manager->bombs->areThereAnyBombs());
  s.manager->BombEvent();
  EXPECT_FALSE(lit(0));
  EXPECT_FALSE(s.manager->bombs->areThereAnyBombs());
}

TEST(Session, TwoTargetsLeavingInOneFrameCompleteOnce) {
  Session s(2, 1, Target("T1", 0, 0) + "," + Target("T2", 1, 0));
  s.MoveOut("T1");
  s.MoveOut("T2");
  s.g.Frames(1);
  EXPECT_TRUE(s.manager->ObjsTarget.empty());
  // Two targets left but just one completion is waiting. The checks at 0.45 s and 0.55 s then
  // close in on its half second from both sides.
  EXPECT_EQ(s.g.engine().scheduler().pendingInvocations(), 1u);
  s.g.Seconds(0.45);
  EXPECT_FALSE(s.manager->isCompleted);
  s.g.Seconds(0.1);
  EXPECT_TRUE(s.manager->isCompleted);
  EXPECT_TRUE(s.Win()->activeSelf());
}

TEST(Session, CompletionBeforeTheRetryOfferWins) {
  Session s;
  // Both waits are measured from here: the offer is due at 3 s, while a target leaving at 2 s
  // completes the level at about 2.5 s.
  s.UseAllBombs();
  EXPECT_FALSE(s.manager->Skip->activeSelf());  // the skip button goes at once
  s.g.Seconds(2);
  s.MoveOut("T1");
  s.g.Seconds(0.6);  // completion at about 2.5 s
  EXPECT_TRUE(s.manager->isCompleted);
  s.g.Seconds(1);  // the offer at 3 s finds the level completed
  EXPECT_FALSE(s.Retry()->activeSelf());
  EXPECT_FALSE(s.manager->isGameOver);
  EXPECT_TRUE(s.Win()->activeSelf());
}

TEST(Session, RetryOfferThenLateCompletion) {
  Session s;
  s.UseAllBombs();
  s.g.Seconds(2.8);
  // Leaving at 2.8 s puts the completion at 3.3 s, after the offer at 3 s. The game-over flag does
  // not stop it: the level still completes and the retry menu is hidden again.
  s.MoveOut("T1");
  s.g.Seconds(0.3);  // 3.1 s: the offer is up, completion is due at 3.3 s
  EXPECT_TRUE(s.Retry()->activeSelf());
  EXPECT_TRUE(s.manager->isGameOver);
  EXPECT_FALSE(s.manager->isCompleted);
  s.g.Seconds(0.3);
  EXPECT_TRUE(s.manager->isCompleted);
  EXPECT_FALSE(s.Retry()->activeSelf());
  EXPECT_TRUE(s.Win()->activeSelf());
}

TEST(Session, ObjectNotInTheListChangesNothing) {
  Session s(2, 1, Target("T1", 0, 0) + "," + Target("T2", 1, 0));
  engine::GameObject* t1 = s.g.Find("T1");
  // The first report takes the list from 2 to 1. The repeat and the menu object are not in it and
  // are ignored, and as T2 remains no completion is scheduled.
  s.manager->EventObjDestroyed(t1);
  s.manager->EventObjDestroyed(t1);  // reported twice
  s.manager->EventObjDestroyed(s.manager->nextMenu.get());
  EXPECT_EQ(s.manager->ObjsTarget.size(), 1u);
  EXPECT_EQ(s.g.engine().scheduler().pendingInvocations(), 0u);
}

TEST(Session, GameOverIsImmediateButNotAfterCompletion) {
  Session s;
  s.manager->GameOver();
  EXPECT_TRUE(s.manager->isGameOver);
  EXPECT_TRUE(s.Retry()->activeSelf());
  Session done;
  // Completion first, then game over: once the level is completed the call must change neither the
  // flag nor the menu.
  done.manager->CompletedLevel();
  done.manager->GameOver();
  EXPECT_FALSE(done.manager->isGameOver);
  EXPECT_FALSE(done.Retry()->activeSelf());
}

TEST(Session, LevelWithoutLevelDataIsAnAuthoringError) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/Play/PlayScene"}]})");
  // Two frames run but the error must appear once, so it is not repeated each frame. The session
  // goes on with an empty bomb row.
  g.Frames(2);
  EXPECT_EQ(g.LogCount("has no LevelData"), 1);
  EXPECT_EQ(engine::FindObjectOfType<GameManager>()->bombs->transform().childCount(), 0);
}

}  // namespace

namespace {

// Bomb counts past what a row can hold, or past an int, never leave the row half built.
TEST(Session, BombCountsOutOfBoundsAreClampedWithALine) {
  struct Case {
    const char* gold;
    int expectedGold;
    const char* line;
  };
  // The first value does not fit an int, so it is reported as out of range and the count ends at
  // 0. The other two fit and are clamped to the nearer end of 0 to 30.
  const Case cases[] = {
      {"-2147483649", 0, "/goldBombs: integer -2147483649 is out of range"},
      {"-2", 0, "/goldBombs: -2 is outside 0 to 30; clamped to 0"},
      {"1000", game::LevelData::kMaxBombs, "/goldBombs: 1000 is outside 0 to 30; clamped to 30"},
  };
  for (const Case& c : cases) {
    TestGame g;
    // PlayScene takes its counts as int, so the value is put into the finished text instead. This
    // relies on the scene containing "goldBombs":0 in exactly this form; otherwise find() fails
    // and replace() throws.
    std::string scene = testing_support::PlayScene(2, 0, "");
    const std::string from = R"("goldBombs":0)";
    scene.replace(scene.find(from), from.size(), std::string(R"("goldBombs":)") + c.gold);
    g.LoadSceneJson(scene);
    g.Frames(1);
    auto* manager = engine::FindObjectOfType<game::GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(g.LogCount(c.line), 1) << c.gold;
    EXPECT_EQ(manager->bombs->numGold, c.expectedGold) << c.gold;
    // The 2 normal bombs are kept in each case, so a gold count clamped to 30 gives a row of 32.
    EXPECT_EQ(manager->bombs->transform().childCount(), 2 + c.expectedGold) << c.gold;
  }
}

}  // namespace
