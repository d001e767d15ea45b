/*
 * Sends contacts with a chosen velocity and chosen points to the component and inspects the splash
 * objects it adds as its children. The goat stands at the origin and the rock at (-1, -1), which
 * fixes the direction each splash should face.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "game/effects/OnCollisionCreateBlood.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

struct Goat {
  TestGame g;
  game::OnCollisionCreateBlood* fx = nullptr;
  engine::GameObject* other = nullptr;
  Goat() {
    g.LoadSceneJson(R"({"objects":[
      {"name":"Goat","position":[0,0,0],"components":[
        {"type":"OnCollisionCreateBlood","blood":"Templates/Effects/Splash"}]},
      {"name":"Rock","position":[-1,-1,0]}]})");
    fx = g.Find("Goat")->GetComponent<game::OnCollisionCreateBlood>();
    other = g.Find("Rock");
  }
  void Hit(glm::vec2 v, std::vector<glm::vec2> points) {
    engine::Collision2D c;
    c.relativeVelocity = v;
    // The splash is turned according to where this object stands, so the contact has to name it.
    c.gameObject = other;
    for (glm::vec2 p : points) c.contacts.push_back({p, {1, 0}, 0});
    c.contactCount = int(points.size());
    fx->OnCollisionEnter2D(c);
  }
  int Splashes() const { return fx->transform().childCount(); }
};

TEST(OnCollisionCreateBlood, OnlyContactsFasterThanOneSplash) {
  struct Case {
    glm::vec2 v;
    int splashes;
  };
  // {0.6, -0.8} is exactly 1 long and leaves nothing; the speed must be above 1.
  for (const Case& c : {Case{{1.0f, 0}, 0}, Case{{0.6f, -0.8f}, 0}, Case{{0, 1.01f}, 1}, Case{{3, 3}, 1}}) {
    Goat goat;
    goat.Hit(c.v, {{-0.5f, -0.5f}});
    EXPECT_EQ(goat.Splashes(), c.splashes) << c.v.x << "," << c.v.y;
  }
}

TEST(OnCollisionCreateBlood, TheSplashAtTheFirstPointFacesAwayFromTheOtherBody) {
  Goat goat;
  // Two points but one splash: the second point is ignored.
  goat.Hit({2, 0}, {{-1, 0}, {0.5f, 0.5f}});
  ASSERT_EQ(goat.Splashes(), 1);
  const engine::Transform* s = goat.fx->transform().GetChild(0);
  EXPECT_EQ(s->gameObject().name(), "Splash");
  EXPECT_NEAR(s->position().x, -1, 1e-5);
  EXPECT_NEAR(s->position().y, 0, 1e-5);
  EXPECT_NEAR(s->rotation(), 90, 1e-3);  // from the rock at (-1, -1) straight up to (-1, 0)
  // From (-1, -1) to (0, -1) runs along +x, hence 0 degrees. The first splash is still child 0, so
  // the new one is child 1.
  goat.Hit({2, 0}, {{0, -1}});
  EXPECT_NEAR(goat.fx->transform().GetChild(1)->rotation(), 0, 1e-3);
}

TEST(OnCollisionCreateBlood, AContactWithoutPointsLeavesNothing) {
  Goat goat;
  // The speed of about 7.07 is well above the limit, so only the empty point list can prevent the
  // splash.
  goat.Hit({5, 5}, {});
  EXPECT_EQ(goat.Splashes(), 0);
}

}  // namespace
