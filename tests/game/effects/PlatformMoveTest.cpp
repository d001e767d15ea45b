/*
 * Runs a kinematic platform past checkpoints and watches two things frame by frame: the index it
 * is heading for and the velocity it gives its body. The start position decides whether the first
 * checkpoint already counts as reached.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/PlatformMove.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

// A kinematic platform at (x, 0) and three checkpoints.
struct Platform {
  TestGame g;
  game::PlatformMove* move = nullptr;
  engine::Rigidbody2D* body = nullptr;
  explicit Platform(float x, const std::string& checkpoints = R"(["A","B","C"])") {
    g.LoadSceneJson(R"({"objects":[
      {"name":"A","position":[0,0,0]},{"name":"B","position":[2,0,0]},{"name":"C","position":[2,2,0]},
      {"name":"Platform","position":[)" +
                    std::to_string(x) + R"(,0,0],"components":[
        {"type":"Rigidbody2D","bodyType":"Kinematic"},{"type":"BoxCollider2D","size":[1,0.2]},
        {"type":"PlatformMove","speed":3,"checkpoints":)" +
                    checkpoints + "}]}]}");
    move = engine::FindObjectOfType<game::PlatformMove>();
    body = move->GetComponent<engine::Rigidbody2D>();
  }
};

TEST(PlatformMove, ACheckpointCountsAsReachedOnlyNearerThanATenth) {
  {
    Platform p(-0.1f);  // exactly 0.1 away: keeps heading for A
    p.g.Frames(1);
    EXPECT_EQ(p.move->currentCheckpoint, 0);
    EXPECT_NEAR(p.body->velocity().x, 3, 1e-4);
    EXPECT_NEAR(p.body->velocity().y, 0, 1e-4);
  }
  {
    Platform p(-0.09f);  // switches to B and keeps its old velocity for that step
    // A downward velocity fits no heading from here to A or B, so finding it unchanged after the
    // frame shows that the switching step wrote none.
    p.body->SetVelocity({0, -1});
    p.g.Frames(1);
    EXPECT_EQ(p.move->currentCheckpoint, 1);
    EXPECT_NEAR(p.body->velocity().y, -1, 1e-4);
    p.g.Frames(1);
    // The step downwards leaves the platform slightly below the line to B, so x comes out just
    // under 3 and the tolerance is wider here.
    EXPECT_NEAR(p.body->velocity().x, 3, 1e-3);
  }
}

TEST(PlatformMove, VisitsTheCheckpointsInALoop) {
  Platform p(0.5f);
  std::vector<int> visited{p.move->currentCheckpoint};
  // The route is 0.5 + 2 + 2 + 2.83 units, about 2.4 s at speed 3. The frame limit ends the loop
  // if the platform gets stuck.
  for (int frame = 0; frame < 60 * 8 && visited.size() < 5; ++frame) {
    p.g.Frames(1);
    if (p.move->currentCheckpoint != visited.back()) visited.push_back(p.move->currentCheckpoint);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(PlatformMove, NoCheckpointsIsAnAuthoringErrorLoggedOnce) {
  Platform p(0, "[]");
  p.g.Frames(5);
  EXPECT_EQ(p.g.LogCount("PlatformMove on 'Platform': no checkpoints"), 1);
  EXPECT_EQ(p.body->velocity(), glm::vec2(0, 0));
}

}  // namespace
