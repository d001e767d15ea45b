/*
 * Checks how a rescue session decides between winning and losing once targets leave and protected
 * goats may follow them. Tests move bodies out of play or set them sliding, let a frame pass so
 * that the session notices, then step game time and read the next menu as a win and the retry menu
 * as a loss. The win comes only after a wait, and a goat lost inside that wait turns it into a
 * loss, while one lost later changes nothing. The last test calls CompletedLevel directly, over
 * several sessions that share one store.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DirectoryGameModes.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/effects/GoatFx.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManagerSaveIt.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
using game::GameManagerSaveIt;
using testing_support::PlayScene;
using testing_support::TestGame;

// Floating bodies (no gravity, no drag) moved or set sliding by the test.
std::string Body(const std::string& name, float x, const std::string& behaviours) {
  // The behaviours text is pasted straight after the collider entry, so it has to begin with a
  // comma or the scene is no longer valid JSON.
  return R"({"name":")" + name + R"(","position":[)" + std::to_string(x) +
         R"(,0,0],"components":[{"type":"Rigidbody2D","gravityScale":0},{"type":"CircleCollider2D","radius":0.4})" +
         behaviours + "]}";
}
std::string Target(const std::string& name, float x) { return Body(name, x, R"(,{"type":"PointsCounter"})"); }
std::string Goat(const std::string& name, float x) {
  return Body(name, x, R"(,{"type":"AudioSource"},{"type":"GoatFx"},{"type":"ItShouldBeSaved"})");
}

struct Rescue {
  TestGame g;
  GameManagerSaveIt* manager = nullptr;
  explicit Rescue(const std::string& objects = Target("T1", -2) + "," + Goat("G1", 2)) { Load(objects); }
  // A fresh session on the same store, as after a scene load.
  void Load(const std::string& objects) {
    std::string scene = PlayScene(3, 1, objects, "GameManagerSaveIt");
    // The model object goes in as the first entry of the scene's object list, found by the first
    // '[' in the text. Its trailing comma relies on another object following it.
    scene.insert(scene.find('[') + 1, R"({"template":"Templates/ModelData"},)");
    g.LoadSceneJson(scene);
    g.Frames(1);
    // Loading replaces the session, so the pointer is fetched again here; one kept from before a
    // Load must not be used.
    manager = engine::FindObjectOfType<GameManagerSaveIt>();
  }
  void MoveOut(const std::string& name) { g.Find(name)->transform().SetPosition({0, -6, 0}); }
  void Slide(const std::string& name, glm::vec2 v) {
    g.Find(name)->GetComponent<engine::Rigidbody2D>()->SetVelocity(v);
  }
  bool Won() const { return manager->nextMenu->activeSelf(); }
  bool Lost() const { return manager->retryMenu->activeSelf(); }
};

TEST(Rescue, CompletionWaitsLongerWhileAProtectedObjectSlides) {
  struct Case {
    glm::vec2 goatSpeed;
    double wait;
  };
  // A goat at 0.5 stretches the wait to 2 s, while 0.0199 still counts as rest and keeps it at 0.4
  // s. Each wait is bracketed: for 0.4, no win after 0.3 s and a win by 0.45 s.
  for (const Case& c : {Case{{0.5f, 0}, 2.0}, Case{{0.0199f, 0}, 0.4}, Case{{0, 0}, 0.4}}) {
    Rescue r;
    r.Slide("G1", c.goatSpeed);
    r.MoveOut("T1");
    r.g.Frames(1);  // the target reports itself
    r.g.Seconds(c.wait - 0.1);
    EXPECT_FALSE(r.Won()) << c.wait;
    r.g.Seconds(0.15);
    EXPECT_TRUE(r.Won()) << c.wait;
    EXPECT_TRUE(r.manager->isCompleted);
    EXPECT_FALSE(r.Lost());
  }
}

TEST(Rescue, AProtectedObjectLostDuringTheWaitLosesTheLevel) {
  Rescue r;
  // The sliding goat buys the 2 s wait, so losing it after 1 s falls inside the wait. With a goat
  // at rest the win would already have come at 0.4 s.
  r.Slide("G1", {0.5f, 0});
  r.MoveOut("T1");
  r.g.Frames(1);
  r.g.Seconds(1);
  r.MoveOut("G1");
  r.g.Frames(1);
  EXPECT_TRUE(r.Lost()) << "the retry menu at once";
  EXPECT_TRUE(r.manager->isGameOver);
  EXPECT_FALSE(r.g.Find("G1")->GetComponent<game::GoatFx>()->isEnable) << "the goat falls silent";
  EXPECT_NE(r.g.Find("G1"), nullptr) << "not destroyed";
  r.g.Seconds(2);
  EXPECT_FALSE(r.Won());
  EXPECT_FALSE(r.manager->isCompleted);
  EXPECT_TRUE(r.Lost());
  EXPECT_EQ(keys::LevelResult(keys::Level.Read(), keys::Mode.Read()).Read(), 0) << "nothing stored";
}

TEST(Rescue, AProtectedObjectLeavingAfterTheWinChangesNothing) {
  Rescue r;
  r.MoveOut("T1");
  r.g.Frames(1);
  r.g.Seconds(0.5);
  ASSERT_TRUE(r.Won());
  r.MoveOut("G1");
  r.g.Seconds(1);
  EXPECT_FALSE(r.Lost());
  EXPECT_FALSE(r.manager->isGameOver);
  EXPECT_TRUE(r.Won());
}

TEST(Rescue, ThreeSecondRestartOfferBeforeTheLastTargetLosesTheLevel) {
  Rescue r;
  for (int i = 0; i < 4; ++i) r.manager->BombEvent();
  r.g.Seconds(3.1);
  ASSERT_TRUE(r.Lost());
  r.MoveOut("T1");
  r.g.Frames(1);
  // One second is well past the 0.4 s wait for a resting goat, so a win that was still possible
  // would show by now.
  r.g.Seconds(1);
  EXPECT_FALSE(r.Won());
}

TEST(Rescue, TheModeOfferComesOneCompletionLate) {
  // Oneshot opens at 6 stars. 3 stars are earned; the first rescue completion brings the
  // total to 6 but is decided on 3; the next completion makes the offer.
  Rescue r(Target("T1", 0));
  keys::Mode.Write("rescue");
  keys::LevelResult(1, "normal").Write(keys::ResultOfStars(3));
  auto table = game::DirectoryGameModes::FromJson(nlohmann::json::parse(R"({"GameModesDirectory":[
      {"key":"GameMode1","banner":"Art/Modes/GameMode1","stars":0,"mode":"normal","lvls":3},
      {"key":"GameMode2","banner":"Art/Modes/GameMode2","stars":0,"mode":"rescue","lvls":3},
      {"key":"GameMode3","banner":"Art/Modes/GameMode3","stars":6,"mode":"oneshot","lvls":3}]})"),
                                                  "offers.json");
  ASSERT_TRUE(table);
  for (int level : {1, 2}) {
    keys::Level.Write(level);
    r.Load(Target("T1", 0));
    // Every Load builds a new model object, so the table has to be put in again before the level
    // is completed.
    r.manager->model->directoryModes = table;
    // Using no bombs earns 3 stars and using all four earns none, so the second completion leaves
    // the total at 6 and the offer cannot come from new stars.
    r.manager->bombs->bombsUsed = level == 1 ? 0 : 4;  // 3 stars, then none
    r.manager->CompletedLevel();
    EXPECT_EQ(r.manager->newGameMode->activeSelf(), level == 2) << "completion of level " << level;
    // The model's count is the total from before the completion: 3 on level 1, although storing
    // that result makes 6, and 6 on level 2.
    EXPECT_EQ(r.manager->model->stars, level == 1 ? 3 : 6);
  }
  EXPECT_EQ(keys::LevelResult(1, "rescue").Read(), keys::ResultOfStars(3)) << "the result is stored all the same";
}

}  // namespace
