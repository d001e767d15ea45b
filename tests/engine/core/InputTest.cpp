#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "support/TestGame.h"

namespace {

using engine::TouchPhase;

TEST(Input, PhasesOfAPressDragAndRelease) {
  engine::Input in;
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  in.PointerDown({10, 10});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.PointerMove({20, 15});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(10, 5));
  in.PointerUp({25, 15});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(25, 15));
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ATapInsideOneFrameStillBeginsThenEnds) {
  engine::Input in;
  in.PointerDown({5, 5});
  in.PointerUp({5, 5});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, CancelEndsTheTouchWithoutARelease) {
  engine::Input in;
  in.PointerDown({5, 5});
  in.BeginFrame();
  in.PointerCancel();
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Camera, ScreenToWorldRoundTrip) {
  testing_support::TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Main Camera","tag":"MainCamera","position":[1,2,-10],
                                  "components":[{"type":"Camera","orthographicSize":4}]}]})");
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The centre of the 960 x 540 screen is the camera's position; the top edge is 4 above.
  EXPECT_EQ(cam->ScreenToWorldPoint({480, 270, 10}), glm::vec3(1, 2, 0));
  EXPECT_NEAR(cam->ScreenToWorldPoint({480, 540, 10}).y, 6, 1e-5);
  for (glm::vec3 w : {glm::vec3(0, 0, 0), glm::vec3(-2.25f, 5.5f, 0), glm::vec3(3, -1, 0)}) {
    const glm::vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
    EXPECT_NEAR(back.z, w.z, 1e-4);
  }
}

// A thousand presses a second for ten seconds, some far off the screen or not numbers at all:
// the queue stays bounded, the finger answers the latest presses, and every point is usable.
TEST(Input, ATouchStormStaysBoundedAndFinite) {
  engine::Input in;
  for (int frame = 0; frame < 600; ++frame) {
    for (int n = 0; n < 17; ++n) {
      const float far = (n % 5 == 0) ? 1e30f : (n % 7 == 0 ? NAN : 100.0f);
      in.PointerDown({far, -far});
      in.PointerMove({far, far});
      in.PointerUp({10, 10});
    }
    in.BeginFrame();
    const engine::Touch t = in.GetTouch(0);
    ASSERT_TRUE(std::isfinite(t.position.x) && std::isfinite(t.position.y));
    ASSERT_LE(std::fabs(t.position.x), engine::Input::kMaxCoordinate);
  }
  // Once the storm stops, what is left plays out within a few hundred frames.
  int frames = 0;
  while (in.touchCount() > 0 || frames < 2) {
    in.BeginFrame();
    ASSERT_LT(++frames, int(2 * engine::Input::kMaxQueued + 4));
  }
}

}  // namespace
