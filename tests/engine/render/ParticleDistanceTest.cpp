/*
 * Moves an emitter that has only a rate over distance and counts its particles before, during and
 * after the move.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestGame.h"

namespace {

TEST(ParticleDistance, EmitsAlongTheWayAndNothingAtRest) {
  testing_support::TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Emitter","components":[{"type":"ParticleSystem",
      "main":{"duration":1,"looping":true,"startLifetime":10,"startSpeed":0,"maxParticles":1000},
      "emission":{"rateOverTime":0,"rateOverDistance":20}}]}]})");
  auto* ps = g.Find("Emitter")->GetComponent<engine::ParticleSystem>();
  g.Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  for (int i = 1; i <= 10; ++i) {  // half a unit a frame, five units in all
    g.Find("Emitter")->transform().SetPosition({0.5f * float(i), 0, 0});
    g.Frames(1);
  }
  // Five units at 20 a unit make 100; a lifetime of 10 s keeps them alive through the rest that
  // follows.
  EXPECT_NEAR(ps->particleCount(), 100, 1);
  g.Frames(30);
  EXPECT_NEAR(ps->particleCount(), 100, 1);
}

}  // namespace
