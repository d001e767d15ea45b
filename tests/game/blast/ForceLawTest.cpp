/*
 * Checks the velocity that one call of the force law leaves on a unit box. PushOf builds a new
 * game for each call, applies the force, runs one frame and returns the velocity, so pushes do not
 * add up between cases. The table test covers distance and direction, and the last test covers a
 * receiver that is switched off.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/support/PlayRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::FloatingBox;
using testing_support::TestGame;

// The push a unit box at the origin gets from one call of the force law, after one step.
glm::vec2 PushOf(glm::vec3 point, float force, float radius, bool receiverOn = true) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[)" + FloatingBox("Box", 0, 0) + "]}");
  g.Frames(1);
  auto* receiver = g.Find("Box")->GetComponent<game::ExplosionForce2D>();
  receiver->SetEnabled(receiverOn);
  auto* body = g.Find("Box")->GetComponent<engine::Rigidbody2D>();
  receiver->AddExplosionForce(body, force, point, radius);
  g.Frames(1);
  return body->velocity();
}

TEST(ForceLaw, FalloffToTheNearestEdgeOfTheBox) {
  struct Case {
    const char* what;
    glm::vec3 point;
    float radius;
    glm::vec2 expected;  // velocity after one step: force x k / 60 along the direction
  };
  const float f = 600;
  // Distance runs in x and y to the box's edge: from x = -1.5 to the edge at -0.5 is 1, half of
  // radius 2, so 600 x 0.5 / 60 = 5. In the last row z only tilts the direction: 0.25 / sqrt(0.25
  // x 0.25 + 5 x 5) = 0.049938.
  for (const Case& c : {
           Case{"inside the box: full force", {-0.25f, 0, 0}, 2.25f, {f / 60, 0}},
           Case{"half the radius away", {-1.5f, 0, 0}, 2.0f, {f * 0.5f / 60, 0}},
           Case{"at the radius: none", {-2.5f, 0, 0}, 2.0f, {0, 0}},
           Case{"beyond the radius: none", {-4, 0, 0}, 2.0f, {0, 0}},
           Case{"at the body's position: no direction", {0, 0, 0}, 2.0f, {0, 0}},
           Case{"z plays no part in the distance", {-0.25f, 0, 5}, 2.25f, {f / 60 * 0.049938f, 0}},
       }) {
    const glm::vec2 v = PushOf(c.point, f, c.radius);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(v.y, c.expected.y, 1e-3) << c.what;
  }
}

TEST(ForceLaw, SwitchedOffReceiverIsNotPushed) {
  // With the receiver on, these same numbers give 10 along x, so the zero comes from the switch.
  const glm::vec2 v = PushOf({-0.25f, 0, 0}, 600, 2.25f, false);
  EXPECT_EQ(v, glm::vec2(0, 0));
}

}  // namespace
