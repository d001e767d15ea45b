/*
 * Checks the cutoff first as a plain function of time, then as the value that reaches the sprite's
 * material in a running scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/ProgressBarr.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

TEST(ProgressBarr, ASawtoothOfTenSecondsSinceTheSceneLoaded) {
  struct Case {
    double seconds;
    float cutoff;
  };
  // The time wraps at 10 but is divided by 10.1, so the value climbs to about 0.99 and never
  // reaches 1; 12.5 s wraps to 2.5 and gives about 0.2475.
  for (const Case& c :
       {Case{0, 0}, Case{2.5, 2.5f / 10.1f}, Case{9.999, 9.999f / 10.1f}, Case{10, 0}, Case{12.5, 2.5f / 10.1f}})
    EXPECT_NEAR(game::ProgressBarr::CutoffAt(c.seconds), c.cutoff, 1e-5) << c.seconds;

  TestGame g(1, 0.25f);
  g.LoadSceneJson(R"({"objects":[{"name":"Bar","components":[
    {"type":"SpriteRenderer","sprite":"Art/Blast/Bar","material":{"shader":"Cutoff"}},{"type":"ProgressBarr"}]}]})");
  g.Frames(50);  // 12.5 s
  const float cutoff = g.Find("Bar")->GetComponent<engine::SpriteRenderer>()->material.GetFloat("_Cutoff");
  EXPECT_NEAR(cutoff, 2.5f / 10.1f, 1e-4);
}

}  // namespace
