/*
 * Tests two camera effects frame by frame: a zoom that eases the orthographic size toward a
 * target, and a shake that moves the camera and puts it back. Both run in one scene, where the
 * shake starts switched off so that it leaves the zoom cases alone. Each effect ends by clearing
 * its own switch, which is what the tests wait for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/data/StoreKeys.h"
#include "game/effects/CameraShake.h"
#include "game/effects/CameraZoom.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

constexpr const char* kCameraScene =
    R"({"objects":[{"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[
        {"type":"Camera","orthographicSize":4},{"type":"CameraZoom","speed":5},
        {"type":"CameraShake","enabled":false}]}]})";

TEST(CameraZoom, StartsAtTheStoredZoomOfTheLastLevel) {
  TestGame g;
  g.LoadSceneJson(kCameraScene);
  // The scene authors a size of 4, but the zoom replaces it with the stored value, here the key's
  // fallback of 2.
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 2.0f);  // nothing stored
  game::keys::CameraZoom.Write(5.5f);
  g.LoadSceneJson(kCameraScene);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 5.5f);
}

TEST(CameraZoom, EasesATwelfthOfTheGapPerFrameAndStopsWithinTheMargin) {
  TestGame g;
  g.LoadSceneJson(kCameraScene);
  engine::Camera* cam = engine::Camera::main();
  auto* zoom = cam->GetComponent<game::CameraZoom>();
  zoom->zoomTarget = 6;
  zoom->isEnableZoom = true;
  g.Frames(1);
  // The gap from 2 to 6 is 4, so one frame brings the size to about 2.333.
  EXPECT_NEAR(cam->orthographicSize, 2 + 4.0f / 12, 1e-4);
  int frames = 1;
  float before = cam->orthographicSize;
  // The limit of 500 frames ends the loop if the zoom never switches itself off. The variable
  // before keeps the size at which the last step started.
  while (zoom->isEnableZoom && frames < 500) {
    before = cam->orthographicSize;
    g.Frames(1);
    ++frames;
  }
  // The last step started within 0.05 of the target; every earlier one did not.
  EXPECT_LT(std::abs(before - 6), 0.05f);
  // Each frame leaves 11/12 of the gap, so after n frames it is 4 * (11/12)^n. That is about 0.052
  // for n = 50 and 0.047 for n = 51, so the last step is the 52nd.
  EXPECT_NEAR(6 - before, 4 * std::pow(11.0f / 12, float(frames - 1)), 1e-3);
  EXPECT_GE(std::abs(6 - 4 * std::pow(11.0f / 12, float(frames - 2)) - 6), 0.05f);
  const float stopped = cam->orthographicSize;
  EXPECT_NE(stopped, 6.0f);  // not snapped
  EXPECT_LT(std::abs(stopped - 6), 0.05f);
  g.Frames(10);
  EXPECT_EQ(cam->orthographicSize, stopped);
}

TEST(CameraShake, EndsExactlyAtRestAndSwitchesItselfOff) {
  TestGame g;
  g.LoadSceneJson(kCameraScene);
  // The argument makes the search include switched-off components, which the shake still is at
  // this point.
  auto* shake = engine::FindObjectOfType<game::CameraShake>(true);
  shake->SetEnabled(true);
  shake->shakeAmount = 0.5f;
  shake->shakeDuration = 0.06f;
  g.Frames(1);
  EXPECT_NE(shake->transform().localPosition(), glm::vec3(0, 0, -10));
  g.Frames(4);  // about 0.06 s of frames run it down; the next frame puts the camera back
  EXPECT_FALSE(shake->enabled());
  EXPECT_EQ(shake->shakeDuration, 0);
  // An exact comparison is possible because the rest position is put back, not approached.
  EXPECT_EQ(shake->transform().localPosition(), glm::vec3(0, 0, -10));
}

}  // namespace
