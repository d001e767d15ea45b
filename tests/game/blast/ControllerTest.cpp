/*
 * Plays short touches on the play scene and checks what they leave behind: the indicator, the
 * word, the push on bodies, the bomb count and the time scale. Most tests go through Blast, which
 * loads a scene, steps one frame and turns a touch into press, growth, release and one more frame.
 * The word and the bomb count can be read straight after that, while a push shows in a body's
 * velocity one frame later. The last three tests, on the charge bar, drive TestGame directly and
 * look at the scene while the touch is still held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blast/Controller.h"
#include "game/blast/ClearSpot.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Indicator.h"
#include "game/blast/LabelIndicator.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::FloatingBox;
using testing_support::PlayScene;
using testing_support::TestGame;

// Owns one running game, so a loop that builds a Blast per case starts each case from a freshly
// loaded scene. Find results are used without a null check: a name given to Velocity must exist
// and carry a Rigidbody2D.
struct Blast {
  TestGame g;
  game::GameManager* manager = nullptr;
  explicit Blast(const std::string& objects, int bombs = 3, int gold = 1) {
    g.LoadSceneJson(PlayScene(bombs, gold, objects));
    g.Frames(1);
    manager = engine::FindObjectOfType<game::GameManager>();
  }
  // Presses at p, holds for `seconds` of growth, releases at q.
  void Hold(glm::vec2 p, double seconds, glm::vec2 q) {
    // The placing frame comes on top of `seconds`: Hold(p, 0.25, q) keeps the touch down for 0.25
    // s plus one frame, and a tap of 0 seconds still lasts the frame that places the indicator.
    g.Press(p);
    g.Frames(1);  // placed
    if (seconds > 0) g.Seconds(seconds);
    g.Release(q);
    g.Frames(1);  // released: the blast goes off
  }
  void Tap(glm::vec2 p) { Hold(p, 0, p); }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (auto* l : engine::FindObjectsOfType<game::LabelIndicator>())
      if (auto* t = l->GetComponent<engine::Text>()) out.push_back(t->text());
    return out;
  }
  glm::vec2 Velocity(const std::string& name) { return g.Find(name)->GetComponent<engine::Rigidbody2D>()->velocity(); }
  int bombsUsed() { return manager->bombs->bombsUsed; }
};

// The tap at x -0.2 lies inside the box, which reaches from -0.5 to 0.5, so distance takes nothing
// off the push: 120 / 60 gives the full 2. The point is level with the centre and to its left,
// which sends the box right with no vertical part.
TEST(Controller, TapIsAPoofAtTwentyTimesPower) {
  Blast b(FloatingBox("Box", 0, 0));
  b.Tap({-0.2f, 0});
  ASSERT_EQ(b.Labels(), std::vector<std::string>{"Poof!"});
  EXPECT_EQ(engine::FindObjectOfType<game::LabelIndicator>()->GetComponent<engine::Text>()->fontSize, 100);
  EXPECT_EQ(b.bombsUsed(), 1);
  b.g.Frames(1);  // the force acts over the next step: 20 x 6 / 60 / mass 1
  EXPECT_NEAR(b.Velocity("Box").x, 2.0f, 1e-4);
  EXPECT_NEAR(b.Velocity("Box").y, 0.0f, 1e-4);
}

TEST(Controller, HoldsChooseTheStep) {
  struct Case {
    double hold;
    const char* label;
    float timeScaleAfter;
  };
  // Both holds are long enough for a stronger word than a tap, but only the longer one also slows
  // time, to a twentieth. The scale is read one frame after the release, before the slow motion
  // has run out.
  for (const Case& c : {Case{0.25, "Boom!", 1.0f}, Case{0.69, "Kaboom!", 0.05f}}) {
    Blast b(FloatingBox("Box", 0, 0));
    b.Hold({-0.2f, 0}, c.hold, {-0.2f, 0});
    EXPECT_EQ(b.Labels(), std::vector<std::string>{c.label}) << c.hold;
    EXPECT_FLOAT_EQ(b.g.engine().time().timeScale, c.timeScaleAfter) << c.hold;
  }
}

// Brackets the end of the slow motion between 0.15 s and 0.25 s after Hold returns. The wait runs
// in unslowed time: measured in time slowed to 0.05, 0.2 s would take 0.2 / 0.05 = 4 s and the
// last check would still see 0.05.
TEST(Controller, SlowMotionLastsTwoTenthsOfASecond) {
  Blast b(FloatingBox("Box", 0, 0));
  b.Hold({-0.2f, 0}, 0.8, {-0.2f, 0});
  EXPECT_FLOAT_EQ(b.g.engine().time().timeScale, 0.05f);
  b.g.Seconds(0.15);
  EXPECT_FLOAT_EQ(b.g.engine().time().timeScale, 0.05f);
  b.g.Seconds(0.1);
  EXPECT_FLOAT_EQ(b.g.engine().time().timeScale, 1.0f);
}

TEST(Controller, TouchOnAButtonPlacesNothing) {
  Blast b(FloatingBox("Box", 0, 0));
  auto* skip = b.manager->Skip->GetComponent<engine::RectTransform>();
  const glm::vec3 w = skip->worldPosition();
  b.Hold({w.x, w.y}, 0.3, {w.x, w.y});
  // A released indicator lives on for about 0.4 s, so finding none one frame after the release
  // shows that none was placed at all.
  EXPECT_EQ(engine::FindObjectsOfType<game::Indicator>().size(), 0u);
  EXPECT_TRUE(b.Labels().empty());
  EXPECT_EQ(b.bombsUsed(), 0);
  // Beside the button the touch is on the level.
  b.Tap({0, -2});
  EXPECT_EQ(b.bombsUsed(), 1);
}

TEST(Controller, CancelledTouchLeavesTheIndicatorGrowing) {
  Blast b(FloatingBox("Box", 0, 0));
  b.g.Press({1, 1});
  b.g.Frames(2);
  // A cancel is not a release: nothing goes off and no bomb is counted, yet the indicator keeps
  // charging without a finger.
  b.g.Cancel();
  b.g.Frames(10);
  auto indicators = engine::FindObjectsOfType<game::Indicator>();
  ASSERT_EQ(indicators.size(), 1u);
  EXPECT_GT(indicators[0]->GetRealValue(), 0.5f);
  EXPECT_EQ(b.bombsUsed(), 0);
  // The next touch replaces it.
  b.g.Press({-1, 1});
  b.g.Frames(2);
  // Searched for again because the old pointers may refer to a destroyed object. The count alone
  // would not tell the new indicator from the old one; the position does, -1 against 1.
  indicators = engine::FindObjectsOfType<game::Indicator>();
  ASSERT_EQ(indicators.size(), 1u);
  EXPECT_NEAR(indicators[0]->transform().position().x, -1, 0.05);
}

TEST(Controller, DragMovesTheIndicatorAndTheBlastGoesOffAtTheRelease) {
  Blast b(FloatingBox("Box", 0, 0));
  b.g.Press({-2, 2});
  b.g.Frames(2);
  // The press at (-2, 2) and the release at (0.8, -0.5) lie on opposite sides of the box, so the
  // sign of the final velocity tells which of the two the blast used: from the press point the box
  // would go right.
  b.g.Move({0.8f, -0.5f});
  b.g.Frames(1);
  auto* indicator = engine::FindObjectOfType<game::Indicator>();
  ASSERT_NE(indicator, nullptr);
  EXPECT_NEAR(indicator->transform().position().x, 0.8f, 0.01);
  EXPECT_NEAR(indicator->transform().position().y, -0.5f, 0.01);
  b.g.Release({0.8f, -0.5f});
  b.g.Frames(1);
  auto* label = engine::FindObjectOfType<game::LabelIndicator>();
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->transform().position().x, 0.8f, 0.01);
  EXPECT_NEAR(label->transform().position().y, -0.5f + 0.8f, 0.01);
  b.g.Frames(1);
  EXPECT_LT(b.Velocity("Box").x, 0);  // pushed away from the release point, to the left
}

TEST(Controller, NoTouchesCountAfterTheLastBomb) {
  Blast b(FloatingBox("Box", 0, 0), 1, 0);
  b.Tap({3, 3});
  EXPECT_EQ(b.bombsUsed(), 1);
  b.g.Seconds(0.5);  // the released indicator is gone
  b.g.Press({0, 0});
  b.g.Frames(3);
  EXPECT_EQ(engine::FindObjectsOfType<game::Indicator>().size(), 0u);
  b.g.Release({0, 0});
  b.g.Frames(2);
  EXPECT_EQ(b.bombsUsed(), 1);
  // The one word is still that of the first tap, which outlives the roughly 0.6 s passed since; a
  // second would mean that the later touch went off.
  EXPECT_EQ(b.Labels().size(), 1u);
  // An indicator that other code shows after the end, made then or shown again later, is
  // let go as well.
  auto* controller = engine::FindObjectOfType<game::Controller>();
  // The rounds differ in when the copy is shown: in the frame it is made, or after two frames
  // hidden. Either way it must stop growing within one frame. The closing 0.5 s lets it disappear
  // before the next round.
  for (bool hiddenFirst : {false, true}) {
    engine::GameObject* late = engine::Instantiate(controller->IndicatorTemplate);
    ASSERT_NE(late, nullptr);
    if (hiddenFirst) {
      b.g.Frames(2);
      late->SetActive(true);
    } else {
      late->SetActive(true);
    }
    b.g.Frames(1);
    EXPECT_FALSE(late->GetComponent<game::Indicator>()->isGrowing()) << "hidden first: " << hiddenFirst;
    b.g.Seconds(0.5);
  }
}

TEST(Controller, ReleasedIndicatorIsRemovedFourTenthsLater) {
  Blast b(FloatingBox("Box", 2, 2));
  b.Tap({-1, -1});
  auto indicators = engine::FindObjectsOfType<game::Indicator>();
  ASSERT_EQ(indicators.size(), 1u);
  EXPECT_FALSE(indicators[0]->isGrowing());
  // A Ref turns false once its object is destroyed, where the raw pointer would dangle. The checks
  // at 0.35 s and 0.45 s enclose the moment of removal.
  engine::Ref<engine::GameObject> ref(&indicators[0]->gameObject());
  b.g.Seconds(0.35);
  EXPECT_TRUE(ref);
  b.g.Seconds(0.1);
  EXPECT_FALSE(ref);
}

TEST(Controller, BodyWithTwoCollidersIsPushedTwice) {
  // The second box is shifted up by 0.2 and covers y from -0.3 to 0.7, so the tap at y 0 lies
  // inside both. Each collider adds a full push of 2 to the one body, which sums to 4.
  const std::string twoColliders = R"({"name":"Twin","position":[0,0,0],"components":[
      {"type":"Rigidbody2D","gravityScale":0,"mass":1},
      {"type":"BoxCollider2D","size":[1,1]},{"type":"BoxCollider2D","size":[1,1],"offset":[0,0.2]},
      {"type":"ExplosionForce2D"}]})";
  Blast b(twoColliders + "," + FloatingBox("Single", 0, 3.5f));
  b.Tap({-0.2f, 0});
  b.g.Frames(1);
  EXPECT_NEAR(b.Velocity("Twin").x, 4.0f, 1e-3);
}

TEST(Controller, ProbeConsidersAtMostTwentyColliders) {
  std::string bodies;
  for (int i = 0; i < 21; ++i) {
    // Spreads the circles evenly at 0.8 from the tap. Neighbours are 2 * 0.8 * sin(pi / 21), about
    // 0.24, apart, more than a circle's diameter of 0.2, so none touches another and a body that
    // moves was moved by the blast.
    const float angle = float(i) * 6.2831853f / 21.0f;
    if (i) bodies += ",";
    bodies += R"({"name":"B)" + std::to_string(i) + R"(","position":[)" + std::to_string(std::cos(angle) * 0.8f) + "," +
              std::to_string(std::sin(angle) * 0.8f) +
              R"(,0],"components":[{"type":"Rigidbody2D","gravityScale":0},
                 {"type":"CircleCollider2D","radius":0.1},{"type":"ExplosionForce2D"}]})";
  }
  Blast b(bodies);
  b.Tap({0, 0});
  b.g.Frames(1);
  int moving = 0;
  for (int i = 0; i < 21; ++i)
    if (glm::length(b.Velocity("B" + std::to_string(i))) > 0.01f) ++moving;
  EXPECT_EQ(moving, 20);
}

TEST(Controller, LabelRisesFadesAndGoes) {
  Blast b(FloatingBox("Box", 2, 2));
  b.Tap({0, 0});
  auto* label = engine::FindObjectOfType<game::LabelIndicator>();
  ASSERT_NE(label, nullptr);
  engine::Ref<engine::GameObject> ref(&label->gameObject());
  auto* text = label->GetComponent<engine::Text>();
  b.g.Frames(3);
  EXPECT_FALSE(text->enabled());  // hidden for the first tenth of a second
  b.g.Seconds(0.3);
  EXPECT_TRUE(text->enabled());
  EXPECT_GT(label->transform().position().y, 0.8f);
  EXPECT_LT(text->color.a, 1.0f);
  b.g.Seconds(1.0);
  EXPECT_FALSE(ref);
}

}  // namespace

namespace {

// The bar and the blast's word near the screen's edges and under the heads-up elements,
// on the real play rig at a wide and a narrow aspect.
TEST(Controller, ChargeBarAndWordStayOnScreenAndOffTheHeadsUpElements) {
  for (glm::ivec2 screen : {glm::ivec2{2520, 1080}, glm::ivec2{1024, 768}}) {
    TestGame g(1, 1.0f / 60, false, screen);
    // Six bombs for five touches: each blast below uses one, so the session still accepts touches
    // when the last point is reached.
    g.LoadSceneJson(PlayScene(6, 0, FloatingBox("Box", 0, -3)));
    g.Frames(1);
    auto* manager = engine::FindObjectOfType<game::GameManager>();
    const engine::Camera* cam = engine::Camera::main();
    // Half the view's size. inside compares against plus and minus these, so it holds only while
    // the camera is centred on the origin.
    const float w = cam->viewWidth() / 2, h = cam->viewHeight() / 2;
    auto rectOf = [](engine::GameObject& o) {
      glm::vec3 c[4];
      o.GetComponent<engine::RectTransform>()->worldCorners(c);
      return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    const engine::Rect skip = rectOf(*manager->Skip), bombs = rectOf(manager->bombs->gameObject());
    auto clear = [](const engine::Rect& a, const engine::Rect& b) {
      return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
    };
    auto inside = [&](const engine::Rect& r) {
      return r.xMin() >= -w - 1e-3f && r.xMax() <= w + 1e-3f && r.yMin() >= -h - 1e-3f && r.yMax() <= h + 1e-3f;
    };
    // The restart and menu buttons sit under skip: the touch goes just below the lowest.
    float underSkip = skip.yMin();
    std::vector<engine::Rect> corner{skip};
    for (const char* name : {"Restart", "Menu"})
      if (engine::Transform* t = manager->Skip->transform().parent()->Find(name)) {
        corner.push_back(rectOf(t->gameObject()));
        underSkip = std::min(underSkip, corner.back().yMin());
      }
    auto clearOfCorner = [&](const engine::Rect& r) {
      for (const engine::Rect& c : corner)
        if (!clear(r, c)) return false;
      return true;
    };
    // Just below the skip corner, at the top-left corner beside the bomb row, at both edges.
    const glm::vec2 touches[] = {{skip.center().x, underSkip - 0.3f},
                                 {-w + 0.2f, bombs.yMin() - 0.2f},
                                 {-w + 0.05f, 0},
                                 {w - 0.05f, -1},
                                 {0, h - 0.3f}};
    for (glm::vec2 p : touches) {
      const std::string where = std::to_string(screen.x) + "x" + std::to_string(screen.y) + " at " +
                                std::to_string(p.x) + ", " + std::to_string(p.y);
      g.Press(p);
      g.Seconds(0.2);
      auto* indicator = engine::FindObjectOfType<game::Indicator>();
      ASSERT_NE(indicator, nullptr) << where;
      engine::Transform* back = indicator->transform().Find("BarBack");
      auto* sprite = back->gameObject().GetComponent<engine::SpriteRenderer>();
      const glm::vec2 size = sprite->drawnSize() * glm::vec2(back->lossyScale());
      const glm::vec3 c = back->position();
      const engine::Rect bar{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
      EXPECT_TRUE(inside(bar)) << where << ": the bar leaves the screen";
      EXPECT_TRUE(clearOfCorner(bar) && clear(bar, bombs)) << where << ": the bar is under a heads-up element";
      g.Release(p);
      g.Frames(1);
      // The word and its whole rise, as laid out for this screen.
      auto* label = engine::FindObjectOfType<game::LabelIndicator>();
      ASSERT_NE(label, nullptr) << where;
      auto* text = label->GetComponent<engine::Text>();
      const engine::Text::Layout& shown = text->layout();
      // Converts the laid-out block from pixels to world units. A block 200 pixels wide at 2
      // pixels per unit, on a canvas scaled by 0.01, is 200 / 2 * 0.01 = 1 wide.
      const glm::vec2 words = glm::vec2(shown.block) / shown.unitPixels * text->canvas()->scaleFactor();
      const glm::vec3 start = label->transform().position();
      // Stretches the word's rectangle upward by 0.5 to cover the rise, so one check stands for
      // each height the word passes through.
      const engine::Rect path{start.x - words.x / 2, start.y - words.y / 2, words.x, words.y + 0.5f};
      EXPECT_TRUE(inside(path)) << where << ": the word leaves the screen";
      EXPECT_TRUE(clearOfCorner(path) && clear(path, bombs)) << where << ": the word is under a heads-up element";
      // Lets the word and the indicator disappear, so the searches in the next round find that
      // round's objects.
      g.Seconds(2);
    }
  }
}

// The bar keeps clear of the heads-up elements as they are now: the bomb row moved over the
// bar's place sends it below the finger; moved away, hidden or carried off with the camera,
// it frees the place above again.
TEST(Controller, ChargeBarFollowsHeadsUpElementsThatChangeDuringTheCharge) {
  enum class Change { Moved, Hidden, CameraMoved };
  for (Change change : {Change::Moved, Change::Hidden, Change::CameraMoved}) {
    TestGame g;
    g.LoadSceneJson(PlayScene(6, 0, FloatingBox("Box", 0, -3)));
    g.Frames(1);
    auto* manager = engine::FindObjectOfType<game::GameManager>();
    engine::GameObject& bombs = manager->bombs->gameObject();
    auto* rect = bombs.GetComponent<engine::RectTransform>();
    const glm::vec2 p{0, -1};
    g.Press(p);
    g.Seconds(0.2);
    auto* indicator = engine::FindObjectOfType<game::Indicator>();
    ASSERT_NE(indicator, nullptr);
    engine::Transform* back = indicator->transform().Find("BarBack");
    auto above = [&] { return back->position().y > indicator->transform().position().y; };
    ASSERT_TRUE(above()) << "room above the finger";
    // The row's centre on the bar.
    glm::vec3 c[4];
    rect->worldCorners(c);
    const glm::vec3 centre = (c[0] + c[2]) / 2.0f, pivot = rect->transform().position();
    // SetWorldPosition moves the pivot, not the centre, so the row is shifted by the distance from
    // its centre to the bar. With the pivot at x 0, the centre at 1 and the bar at 3, the pivot
    // goes to 2 and the centre lands on 3.
    rect->SetWorldPosition(pivot + back->position() - centre);
    g.Frames(2);
    // Without this the last check could pass on a bar that never moved.
    ASSERT_FALSE(above()) << "the row moved over the bar's place: the bar goes below";
    engine::Camera* cam = engine::Camera::main();
    switch (change) {
      case Change::Moved: rect->SetAnchoredPosition(rect->anchoredPosition + glm::vec2(3000, 0)); break;
      case Change::Hidden: bombs.SetActive(false); break;
      // The canvas, and the row with it, follow the camera up; the finger stays.
      case Change::CameraMoved: cam->transform().SetPosition(cam->transform().position() + glm::vec3(0, 3, 0)); break;
    }
    g.Frames(2);
    EXPECT_TRUE(above()) << "change " << int(change) << ": the bar goes back above the finger";
    g.Release(p);
    g.Frames(1);
  }
}

// The bar is where a placing from nothing would put it, frame after frame, whatever moved:
// the finger, the camera (moved or zoomed), the bar itself or the indicator's size; and it
// stays there while nothing moves.
TEST(Controller, ChargeBarIsPlacedAnewWheneverWhatItIsPlacedFromMoves) {
  TestGame g;
  g.LoadSceneJson(PlayScene(6, 0, FloatingBox("Box", 0, -3)));
  g.Frames(1);
  // The heads-up elements hold still, so the bar has nothing to measure again.
  for (auto* a : engine::FindObjectsOfType<engine::Animator>()) a->SetEnabled(false);
  g.Press({0, -1});
  g.Seconds(0.1);
  auto* indicator = engine::FindObjectOfType<game::Indicator>();
  ASSERT_NE(indicator, nullptr);
  engine::Transform& self = indicator->transform();
  engine::Transform* back = self.Find("BarBack");
  engine::Transform* bar = self.Find("Bar");
  ASSERT_TRUE(back && bar);
  const float authoredHeight = 1.2f;  // the bar's place above the centre in the template
  // Works out the expected spot from the present state alone, so it shares no remembered placing
  // with the indicator. The height follows the indicator's scale: 1.2 becomes 1.8 at a scale of
  // 1.5. The back and the bar must both sit on that spot.
  auto expectPlacedAnew = [&](const std::string& after) {
    const engine::Camera* cam = engine::Camera::main();
    const glm::vec2 size = back->gameObject().GetComponent<engine::SpriteRenderer>()->drawnSize() *
                           glm::abs(glm::vec2(back->lossyScale()));
    const glm::vec2 spot =
        game::ClearSpot(game::ViewRect(cam, 0.12f), game::WorldRectsOf(indicator->keepClearOf),
                        glm::vec2(self.position()), size, authoredHeight * std::abs(self.lossyScale().y));
    for (engine::Transform* t : {back, bar}) {
      EXPECT_NEAR(t->position().x, spot.x, 1e-4f) << after << ": " << t->gameObject().name();
      EXPECT_NEAR(t->position().y, spot.y, 1e-4f) << after << ": " << t->gameObject().name();
    }
  };
  engine::Camera* cam = engine::Camera::main();
  const std::function<void()> drag = [&] { g.Move({1.5f, -0.5f}); };
  const std::function<void()> dragToTheTop = [&] { g.Move({0, cam->viewHeight() / 2 - 0.3f}); };
  const std::function<void()> dragBack = [&] { g.Move({0, -1}); };
  auto cameraBy = [&](glm::vec3 by) -> std::function<void()> {
    return [&, by] { cam->transform().SetPosition(cam->transform().position() + by); };
  };
  const std::function<void()> zoomedIn = [&] { cam->orthographicSize *= 0.8f; };
  const std::function<void()> barPushed = [&] { bar->SetLocalPosition(bar->localPosition() + glm::vec3(2, 0, 0)); };
  const std::function<void()> backPushed = [&] { back->SetLocalPosition({0, -3, 0}); };
  const std::function<void()> grown = [&] { self.SetLocalScale(self.localScale() * 1.5f); };
  // One frame after each step, and nothing looked at between the steps, as in a headless
  // game where nothing draws: a move right after the bar's own placing counts too.
  const std::pair<const char*, std::vector<std::function<void()>>> moves[] = {
      {"a drag", {drag}},
      {"a drag to the top, then the bar pushed away", {dragToTheTop, barPushed}},
      {"the camera moved up: room above the finger", {cameraBy({0, 2.5f, 0})}},
      {"the camera zoomed in", {zoomedIn}},
      {"the back pushed away, then a drag", {backPushed, drag}},
      {"the indicator grown, then the bar pushed away", {grown, barPushed}},
      {"a drag back, then the camera moved", {dragBack, cameraBy({0.7f, -0.4f, 0})}},
  };
  // The moves build on one another: camera, zoom, scale and finger keep what earlier rows left, so
  // reordering or removing a row changes the situation for those after it. The second check, after
  // three quiet frames, catches a bar that drifts once placed.
  for (const auto& [what, steps] : moves) {
    for (const auto& step : steps) {
      step();
      g.Frames(1);
    }
    expectPlacedAnew(what);
    g.Frames(3);
    expectPlacedAnew(std::string(what) + ", still");
  }
  g.Release({0, -1});
  g.Frames(1);
}

}  // namespace
