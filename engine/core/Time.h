#pragma once
// The clock of one engine. Scaled values follow timeScale; a time scale of 0 stops every
// fixed step and every scaled wait.
namespace engine {

struct Time {
  float deltaTime = 0;            // scaled seconds of this frame
  float unscaledDeltaTime = 0;    // real seconds of this frame
  double time = 0;                // scaled seconds since start
  double unscaledTime = 0;        // real seconds since start
  double timeSinceLevelLoad = 0;  // scaled seconds since the current scene loaded
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 60.0f;
  double fixedTime = 0;  // scaled time of the last fixed step
  float fixedAlpha = 0;  // how far the frame is between the last two fixed steps (0..1)
  long frameCount = 0;
  int maxFixedStepsPerFrame = 8;
};

}  // namespace engine
