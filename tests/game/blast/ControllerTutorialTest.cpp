/*
 * Plays two tutorial controllers on the play rig and follows the session's stepTutorial, which
 * decides what a touch may do. In the first tutorial the circle settles (1 to 2), a full charge on
 * it stops time (2 to 3) and the release sets off the blast (3 to 4). In the second a long hold
 * leads from 1 to 3, and from there a quick tap blasts too. Both fixtures load the scene and step
 * one frame before they look up the session and the controller.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/blast/ControllerTutorial.h"
#include "game/blast/ControllerTutorialNew.h"
#include "game/blast/LabelIndicator.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManagerTutorial.h"
#include "game/play/GameManagerTutorialNew.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using game::ControllerTutorial;
using game::GameManagerTutorial;
using testing_support::TestGame;

// The play rig as the first tutorial: its session and controller, the circle (starting wide)
// at `circle` on the tutorial sprite, the two hints, and a floating box beside the circle.
std::string FirstTutorialScene(glm::vec2 circle) {
  const std::string at = std::to_string(circle.x) + "," + std::to_string(circle.y);
  // The rig's GameManager and Controller get the tutorial types. The hints start under an inactive
  // parent, so the session has to switch it on before they can be seen. With the circle at x -1
  // the box's centre is at -1 + 0.9 = -0.1, to the right of the blast.
  return R"({"objects":[{"template":"Templates/ModelData"},
    {"template":"Templates/Play/PlayScene",
     "set":[{"object":"GameManager","type":"GameManagerTutorial",
             "fields":{"editorMode":true,"spritesTutorial":"Sprites","UItutorial":"Hints"}},
            {"object":"Controller","type":"ControllerTutorial","fields":{}},
            {"object":"Main Camera","type":"CameraZoom","fields":{"speed":1000}}]},
    {"name":"Level","components":[{"type":"LevelData","bombs":0,"goldBombs":0}]},
    {"name":"Sprites","position":[)" +
         at + R"(,0],"components":[
       {"type":"SpriteRenderer","sprite":"Art/Tutorial/Pad","size":[2,1]}],
     "children":[{"name":"Circle","scale":[0.3,0.15,1],"components":[
       {"type":"SpriteRenderer","sprite":"Art/Tutorial/Circle","size":[20,20]}]}]},
    {"name":"Hints","active":false,"children":[{"name":"Both","children":[{"name":"Hold"},
       {"name":"Release","active":false}]}]},
    )" + testing_support::FloatingBox("Box", circle.x + 0.9f, circle.y) +
         "]}";
}

struct FirstTutorial {
  TestGame g;
  GameManagerTutorial* session = nullptr;
  ControllerTutorial* controller = nullptr;
  engine::Transform* circle = nullptr;
  static constexpr glm::vec2 kCircle{-1, 0};

  FirstTutorial() {
    g.LoadSceneJson(FirstTutorialScene(kCircle));
    g.Frames(1);
    session = engine::FindObjectOfType<GameManagerTutorial>();
    controller = engine::FindObjectOfType<ControllerTutorial>();
    circle = &g.Find("Sprites/Circle")->transform();
  }
  // Frames until the circle has settled (step 2).
  int Settle() {
    int frames = 0;
    // The cap of 1000 frames ends the loop if the circle never settles, so a test fails on its
    // checks instead of hanging.
    while (session->stepTutorial == 1 && frames < 1000) {
      g.Frames(1);
      ++frames;
    }
    return frames;
  }
  glm::vec2 BoxVelocity() { return g.Find("Box")->GetComponent<engine::Rigidbody2D>()->velocity(); }
  // Reads the hint's own switch only, whatever its parents are. A hint can count as shown while
  // UItutorial is off, so that object is checked separately.
  bool Shown(const std::string& hint) {
    return session->UItutorial->transform().Find("Both/" + hint)->gameObject().activeSelf();
  }
};

TEST(FirstTutorial, TheCircleSettlesThenTheHoldHintShows) {
  FirstTutorial t;
  EXPECT_EQ(t.session->stepTutorial, 1);
  EXPECT_FALSE(t.session->UItutorial->activeSelf());
  const int frames = t.Settle();
  // Each frame covers 4/60 of the way: from 0.3 wide the distance falls below 0.001 in ~90 frames.
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 130);
  EXPECT_EQ(t.session->stepTutorial, 2);
  EXPECT_LT(glm::distance(t.circle->localScale(), GameManagerTutorial::kCircleRest), 0.002f);
  EXPECT_TRUE(t.session->UItutorial->activeSelf());
  EXPECT_TRUE(t.Shown("Hold"));
  EXPECT_FALSE(t.Shown("Release"));
}

TEST(FirstTutorial, ATouchOffTheCircleOrAnEarlyReleaseSetsNothingOff) {
  FirstTutorial t;
  t.Settle();
  // This press at 0.3 from the centre and the next one at 0.2 enclose the edge of the area that
  // takes touches.
  t.g.Press(FirstTutorial::kCircle + glm::vec2{0.3f, 0});
  t.g.Frames(2);
  EXPECT_EQ(t.controller->currentIndicator(), nullptr) << "0.3 from the centre is off the circle";
  t.g.Release(FirstTutorial::kCircle + glm::vec2{0.3f, 0});
  t.g.Frames(2);

  t.g.Press(FirstTutorial::kCircle + glm::vec2{0.2f, 0});
  t.g.Seconds(0.3);
  ASSERT_NE(t.controller->currentIndicator(), nullptr);
  EXPECT_GT(t.circle->localScale().x, GameManagerTutorial::kCircleRest.x + 0.05f)
      << "the circle widens with the charge";
  t.g.Release(FirstTutorial::kCircle);
  t.g.Seconds(0.6);
  EXPECT_EQ(t.session->stepTutorial, 2);
  EXPECT_EQ(glm::length(t.BoxVelocity()), 0) << "no blast";
  EXPECT_EQ(t.controller->currentIndicator(), nullptr);
  // Exact equality: the rest scale has to be set again, since easing towards it would leave a
  // small remainder.
  EXPECT_EQ(t.circle->localScale(), GameManagerTutorial::kCircleRest);
}

TEST(FirstTutorial, FullChargeStopsTimeAndTheReleaseBlastsWhereTheTouchBegan) {
  FirstTutorial t;
  t.Settle();
  t.g.Press(FirstTutorial::kCircle);
  t.g.Seconds(0.8);
  EXPECT_EQ(t.session->stepTutorial, 3);
  EXPECT_EQ(engine::time().timeScale, 0) << "time waits for the release";
  EXPECT_FALSE(t.Shown("Hold"));
  EXPECT_TRUE(t.Shown("Release"));
  const glm::vec3 placed = t.controller->currentIndicator()->transform().position();
  // Dragging moves neither the indicator nor the blast point; time stays stopped meanwhile.
  t.g.Move({2.5f, 1.5f});
  // Frames still pass while the time scale is 0, so this wait does give the drag a chance to move
  // the indicator.
  t.g.Seconds(0.5);
  EXPECT_EQ(t.controller->currentIndicator()->transform().position(), placed);
  t.g.Release({2.5f, 1.5f});
  t.g.Frames(1);
  EXPECT_EQ(t.session->stepTutorial, 4);
  t.g.Seconds(0.5);  // the slow motion, then time runs again
  EXPECT_EQ(engine::time().timeScale, 1);
  const glm::vec2 v = t.BoxVelocity();
  // The sign tells where the blast was: seen from the release at (2.5, 1.5) the box lies to the
  // left and below, so a blast there would give a negative x.
  EXPECT_GT(v.x, 1) << "pushed away from the circle, to the right";
  EXPECT_LT(std::abs(v.y), v.x * 0.2f);
  auto* label = engine::FindObjectOfType<game::LabelIndicator>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Kaboom!");
  EXPECT_FALSE(t.session->UItutorial->activeSelf());
  t.g.Seconds(1);
  EXPECT_LT(t.g.Find("Sprites")->GetComponent<engine::SpriteRenderer>()->color.a, 0.2f) << "the sprite fades";
  EXPECT_EQ(t.session->bombs->bombsUsed, 0) << "a tutorial blast uses no bomb";
}

// The intro's controller in a fixture: its session in editor mode and a floating box.
struct NewTutorial {
  TestGame g;
  game::GameManagerTutorialNew* session = nullptr;
  game::ControllerTutorialNew* controller = nullptr;

  NewTutorial() {
    // The rig's own Controller is disabled, which leaves the touches to the ControllerTutorialNew
    // on the separate TutorialController object.
    g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"},
      {"template":"Templates/Play/PlayScene",
       "set":[{"object":"GameManager","type":"GameManagerTutorialNew","fields":{"editorMode":true}},
              {"object":"Controller","type":"Controller","fields":{"enabled":false}},
              {"object":"Main Camera","type":"CameraZoom","fields":{"speed":1000}}]},
      {"name":"TutorialController","components":[{"type":"ControllerTutorialNew",
        "IndicatorTemplate":"Templates/Blast/Indicator","OverlapTemplate":"Templates/Blast/Probe",
        "LabelExplode":"Templates/Blast/Label"}]},
      {"name":"Level","components":[{"type":"LevelData"}]},
      )" + testing_support::FloatingBox("Box", 0.8f, 0) +
                    "]}");
    g.Frames(1);
    session = engine::FindObjectOfType<game::GameManagerTutorialNew>();
    controller = engine::FindObjectOfType<game::ControllerTutorialNew>();
  }
  glm::vec2 BoxVelocity() { return g.Find("Box")->GetComponent<engine::Rigidbody2D>()->velocity(); }
};

TEST(NewTutorialController, OnlyALongChargedHoldGoesOffInTheFirstSteps) {
  NewTutorial t;
  EXPECT_EQ(t.controller->Power, 8);
  t.g.Press({0, 0});
  // 0.75 s is too short and the 0.9 s below is long enough, so the limit for these steps lies
  // between them. The two frames after the release cover the one-step delay of a push; a box at
  // rest then means that no blast happened.
  t.g.Seconds(0.75);
  t.g.Release({0, 0});
  t.g.Frames(2);
  EXPECT_EQ(t.session->stepTutorial, 1);
  EXPECT_EQ(glm::length(t.BoxVelocity()), 0);
  EXPECT_EQ(engine::FindObjectOfType<game::LabelIndicator>(true), nullptr);

  t.g.Press({0, 0});
  t.g.Seconds(0.9);
  t.g.Release({0, 0});
  t.g.Seconds(0.5);  // the slow motion of a full charge, then the push
  EXPECT_EQ(t.session->stepTutorial, 3);
  EXPECT_GT(t.BoxVelocity().x, 1);
  EXPECT_EQ(t.session->bombs->bombsUsed, 0);

  // From step 3 on every release blasts, a quick tap too.
  t.g.Seconds(2);
  t.g.Press({0.3f, 0});
  t.g.Frames(2);
  t.g.Release({0.3f, 0});
  t.g.Frames(2);
  // The step stays at 3, so the word is what shows that the tap blasted: the 2 s wait has removed
  // the first one, and the one found must be the tap's.
  EXPECT_EQ(t.session->stepTutorial, 3);
  EXPECT_EQ(engine::FindObjectsOfType<game::LabelIndicator>(true).size(), 1u) << "the first label has gone";
}

TEST(NewTutorialController, AfterTheWinTouchesDoNothing) {
  NewTutorial t;
  t.g.Press({0, 0});
  t.g.Frames(3);
  ASSERT_NE(t.controller->currentIndicator(), nullptr);
  t.session->CompletedLevel();
  // The finger is still down during this half second, so the removal comes from the win and not
  // from a release. The release and the new press afterwards cover both a touch begun before the
  // win and one begun after it.
  t.g.Seconds(0.5);
  EXPECT_EQ(t.controller->currentIndicator(), nullptr) << "the indicator is removed";
  t.g.Release({0, 0});
  t.g.Frames(2);
  t.g.Press({0, 0});
  t.g.Frames(2);
  EXPECT_EQ(t.controller->currentIndicator(), nullptr);
}

}  // namespace
