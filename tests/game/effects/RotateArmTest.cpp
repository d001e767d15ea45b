/*
 * Checks the angle calculation on its own and then two components that turn an arm by touch.
 * RotateArm reacts to a moving finger and also draws a line, for which it needs a live CreateLine
 * in the scene. UIRotateArm draws nothing, reacts to a resting touch too, and stops once the level
 * is completed.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "game/effects/ArmAngle.h"
#include "game/effects/RotateArm.h"
#include "game/play/UIRotateArm.h"
#include "game/play/GameManager.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

TEST(ArmAngle, TheUpSideTurnsAwayFromTheFinger) {
  struct Case {
    glm::vec2 finger;
    float degrees;
  };
  // The arm's up side points from the finger to the arm, counted counterclockwise: a finger at (1,
  // -1) gives the direction (-1, 1), which is 45 degrees from straight up.
  for (const Case& c : {Case{{0, -3}, 0}, Case{{0, 3}, 180}, Case{{2, 0}, 90}, Case{{-2, 0}, -90}, Case{{1, -1}, 45}}) {
    EXPECT_NEAR(game::ArmAngleAwayFrom({0, 0}, c.finger, 0), c.degrees, 1e-4) << c.finger.x << "," << c.finger.y;
    // Shifting arm and finger together must not change the angle, as only their difference counts.
    EXPECT_NEAR(game::ArmAngleAwayFrom({5, 5}, c.finger + glm::vec2(5, 5), 0), c.degrees, 1e-4);
  }
  EXPECT_EQ(game::ArmAngleAwayFrom({1, 1}, {1, 1}, 33), 33);  // a finger on the arm keeps it
}

struct Arm {
  TestGame g;
  engine::Transform* arm = nullptr;
  engine::LineRenderer* line = nullptr;
  Arm() {
    g.LoadSceneJson(R"({"objects":[
      {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":4}]},
      {"name":"Line","components":[{"type":"LineRenderer"},{"type":"CreateLine"}]},
      {"name":"Arm","position":[0,-1,0],"children":[{"name":"Remote","position":[0,0.5,0]}]},
      {"name":"Aim","components":[{"type":"RotateArm","arm":"Arm","remote":"Arm/Remote"}]}]})");
    arm = &g.Find("Arm")->transform();
    line = g.Find("Line")->GetComponent<engine::LineRenderer>();
  }
};

TEST(RotateArm, AMovingFingerTurnsTheArmAndDrawsTheLine) {
  Arm a;
  // The scene sets neither dashes nor width, so both values come from code.
  EXPECT_EQ(a.line->dashes, 9);
  EXPECT_FLOAT_EQ(a.line->widthMultiplier, 0.1f);
  a.g.Press({2, -1});
  a.g.Frames(2);
  EXPECT_EQ(a.arm->rotation(), 0);  // beginning, resting: nothing turns
  EXPECT_EQ(a.line->GetPosition(1), glm::vec3(0));
  // Straight above the arm, which stands at (0, -1), so its up side has to point down.
  a.g.Move({0, 1});
  a.g.Frames(1);
  EXPECT_NEAR(a.arm->rotation(), 180, 1e-3);
  // The remote sits 0.5 from the arm: at 180 degrees that is -1 - 0.5 = -1.5, where before the
  // turn it was -0.5. The line therefore has to be set after the arm has turned.
  EXPECT_NEAR(a.line->GetPosition(0).y, -1.5f, 1e-4);  // from the remote, turned with the arm
  EXPECT_NEAR(a.line->GetPosition(1).y, 1, 1e-3);      // to the finger
  a.g.Frames(1);  // the finger rests: the line collapses, the arm keeps its rotation
  EXPECT_EQ(a.line->GetPosition(0), glm::vec3(0));
  EXPECT_EQ(a.line->GetPosition(1), glm::vec3(0));
  EXPECT_NEAR(a.arm->rotation(), 180, 1e-3);
}

TEST(RotateArm, WithoutALiveLineItIsAnAuthoringError) {
  TestGame g;
  g.LoadSceneJson(
      R"({"objects":[{"name":"Arm"},{"name":"Aim","components":[{"type":"RotateArm","arm":"Arm","remote":"Arm"}]}]})");
  // Three frames but one log line: the error is not repeated each frame.
  g.Frames(3);
  EXPECT_EQ(g.LogCount("RotateArm on 'Aim': no live CreateLine"), 1);
}

TEST(UIRotateArm, TurnsWithAnyTouchUntilTheLevelEnds) {
  TestGame g;
  g.LoadSceneJson(testing_support::PlayScene(
      1, 0, R"({"name":"Pointer","position":[0,0,0],"components":[{"type":"UIRotateArm","arm":"Pointer"}]})"));
  g.Frames(1);
  engine::Transform& arm = g.Find("Pointer")->transform();
  g.Press({3, 0});
  g.Frames(1);  // a beginning touch counts
  EXPECT_NEAR(arm.rotation(), 90, 1e-3);
  g.Release({3, 0});
  g.Frames(3);
  EXPECT_NEAR(arm.rotation(), 90, 1e-3);  // no finger: it stays
  engine::FindObjectOfType<game::GameManager>()->CompletedLevel();
  // A finger here would turn the arm to 180, so an angle still at 90 shows that the touch was
  // ignored.
  g.Press({0, 3});
  g.Frames(2);
  EXPECT_NEAR(arm.rotation(), 90, 1e-3);  // completed: it no longer turns
}

}  // namespace
