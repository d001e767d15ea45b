/*
 * Plays a one-shot session on floating bodies and measures, in game time, when the restart is
 * offered after a blast. The fixture loads the scene, runs one frame and fetches the manager; the
 * tests then fire blasts through BombEvent and read the retry menu's active state as the offer.
 * The expected times add up as a first rest check 4 s after the blast, another every 2 s while a
 * target still moves, and the offer 1 s after the check that finds rest.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManagerOneShot.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using game::GameManagerOneShot;
using testing_support::PlayScene;
using testing_support::TestGame;

// A floating target (no gravity, no drag) the test sets moving and stops.
std::string Target(const std::string& name, float x) {
  return R"({"name":")" + name + R"(","position":[)" + std::to_string(x) +
         R"(,0,0],"components":[{"type":"Rigidbody2D","gravityScale":0},
           {"type":"CircleCollider2D","radius":0.4},{"type":"PointsCounter"}]})";
}

struct OneShot {
  TestGame g;
  GameManagerOneShot* manager = nullptr;
  explicit OneShot(const std::string& objects = Target("T1", -3) + "," + Target("T2", 3)) {
    g.LoadSceneJson(PlayScene(3, 1, objects, "GameManagerOneShot"));
    g.Frames(1);
    manager = engine::FindObjectOfType<GameManagerOneShot>();
  }
  engine::Rigidbody2D* Body(const std::string& name) { return g.Find(name)->GetComponent<engine::Rigidbody2D>(); }
  bool Offered() const { return manager->retryMenu->activeSelf(); }
  // Seconds of play until the restart is offered, up to `limit`; -1 when it never is.
  double SecondsToOffer(double limit, double stopAt = -1, const std::string& mover = "") {
    // The clock starts at this call, not at the blast, and the offer is looked for before each
    // step, so one made inside a step is reported up to 0.1 s late. The callers' tolerance of 0.11
    // covers that.
    for (double t = 0; t < limit; t += 0.1) {
      if (stopAt >= 0 && t >= stopAt && !mover.empty()) {
        Body(mover)->SetVelocity({0, 0});
        Body(mover)->SetAngularVelocity(0);
      }
      if (Offered()) return t;
      g.Seconds(0.1);
    }
    return -1;
  }
};

TEST(OneShot, TheRestartIsOfferedFiveSecondsAfterABlastThatLeavesTheTargetsAtRest) {
  OneShot s;
  s.manager->BombEvent();
  EXPECT_EQ(s.manager->bombs->bombsUsed, 1);
  const double t = s.SecondsToOffer(12);
  EXPECT_NEAR(t, 5.0, 0.11);
  EXPECT_TRUE(s.manager->isGameOver);
  EXPECT_FALSE(s.manager->Skip->activeSelf());
  EXPECT_TRUE(s.manager->bombs->areThereAnyBombs()) << "offered though bombs remain";
}

TEST(OneShot, AMovingTargetDelaysTheOfferInStepsOfTwoSeconds) {
  struct Case {
    const char* what;
    glm::vec2 velocity;
    float spin;      // degrees per second, counter-clockwise positive
    double stopAt;   // the target stops here (-1: never)
    double offerAt;  // -1: not offered within 12 s
  };
  // A stop at 6.5 comes after the check at 6 and is first seen at 8, hence 9. Spin is compared
  // with its sign, so -180 passes as rest while 180 never does.
  for (const Case& c : {
           Case{"rolling until 4.5 s: checks at 4 and 6, offered at 7", {0.3f, 0}, 0, 4.5, 7},
           Case{"rolling until 6.5 s: offered at 9", {0.3f, 0}, 0, 6.5, 9},
           Case{"creeping at 0.01 counts as rest", {0.0099f, 0}, 0, -1, 5},
           Case{"spinning clockwise in place counts as rest", {0, 0}, -180, -1, 5},
           Case{"spinning counter-clockwise keeps it moving", {0, 0}, 180, -1, -1},
       }) {
    OneShot s;
    s.Body("T1")->SetVelocity(c.velocity);
    s.Body("T1")->SetAngularVelocity(c.spin);
    s.manager->BombEvent();
    const double t = s.SecondsToOffer(12, c.stopAt, "T1");
    if (c.offerAt < 0) EXPECT_EQ(t, -1) << c.what;
    else EXPECT_NEAR(t, c.offerAt, 0.11) << c.what;
  }
}

TEST(OneShot, ABlastThatPushesTheLastTargetOutCompletesAndNeverOffersTheRestart) {
  OneShot s(Target("T1", 0));
  s.manager->BombEvent();
  s.g.Find("T1")->transform().SetPosition({6, 0, 0});
  // Completion has to fall between 0.45 and 0.55 s after the move, long before the first rest
  // check at 4 s could lead to an offer.
  s.g.Seconds(0.45);
  EXPECT_FALSE(s.manager->isCompleted);
  s.g.Seconds(0.1);
  EXPECT_TRUE(s.manager->isCompleted);
  EXPECT_EQ(s.SecondsToOffer(12), -1);
  EXPECT_FALSE(s.manager->isGameOver);
}

TEST(OneShot, EveryBlastStartsItsOwnCheck) {
  // The second blast at 3 s: the first check still offers at 5 s; running out of bombs
  // neither hides the skip button nor starts a restart timer.
  OneShot s;
  for (int i = 0; i < 3; ++i) s.manager->BombEvent();
  EXPECT_TRUE(s.manager->Skip->activeSelf());
  s.g.Seconds(3);
  s.manager->BombEvent();
  EXPECT_FALSE(s.manager->bombs->areThereAnyBombs());
  // Three seconds have passed before this count begins, so a result near 2 means 5 s after the
  // first blasts.
  EXPECT_NEAR(3 + s.SecondsToOffer(12), 5.0, 0.11);
}

}  // namespace
