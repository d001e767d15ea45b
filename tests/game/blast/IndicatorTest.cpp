/*
 * Checks how a charge maps to its step and how the charge ring grows, fades and flashes over time.
 * The first two tests call the step functions without a game; the others use Placed, which puts a
 * copy of the indicator template into a running game. Order matters in the release and stop tests:
 * the full charge must be read with GetCurrentValue before DeleteThis or Stop, because that read
 * is what marks it as excellent.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blast/ChargeSteps.h"
#include "game/blast/Indicator.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

struct Placed {
  TestGame g;
  game::Indicator* indicator = nullptr;
  Placed() {
    g.LoadSceneJson(R"({"objects":[{"name":"Indicator"}]})");
    engine::GameObject* tpl = g.engine().resources().LoadTemplate("Templates/Blast/Indicator");
    engine::GameObject* copy = engine::Instantiate(tpl, &g.Find("Indicator")->transform());
    // Switched on by hand, so the tests do not depend on the active state stored in the template.
    copy->SetActive(true);
    indicator = copy->GetComponent<game::Indicator>();
  }
  // The ring is found by position: it must stay the first child in the template.
  engine::SpriteRenderer* ring() {
    return indicator->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
  }
};

TEST(Indicator, StepBoundsAreInclusive) {
  struct Case {
    float charge, step;
  };
  for (const Case& c : {Case{0.4f, 0.2f}, Case{0.59f, 0.2f}, Case{0.6f, 0.4f}, Case{0.94f, 0.4f}, Case{0.95f, 1.0f},
                        Case{1.0f, 1.0f}, Case{1.01f, 1.0f}})
    EXPECT_EQ(game::Indicator::StepOf(c.charge), c.step) << c.charge;
}

TEST(ChargeSteps, OneTableForTheRingAndTheBlast) {
  struct Case {
    float charge, step;
    const char* word;
    int strength, clip;
  };
  for (const Case& c :
       {Case{0.4f, 0.2f, "poof", 1, 0}, Case{0.6f, 0.4f, "boom", 2, 1}, Case{1.0f, 1.0f, "kaboom", 3, 2}}) {
    // Kept as a reference because the last check compares addresses: both lookups must return the
    // same row, not an equal copy.
    const game::ChargeStep& s = game::ChargeStepOf(c.charge);
    EXPECT_EQ(s.step, c.step) << c.charge;
    EXPECT_STREQ(s.key, c.word) << c.charge;
    EXPECT_EQ(s.strength, c.strength) << c.charge;
    EXPECT_EQ(s.clip, c.clip) << c.charge;
    // What the indicator reports leads the controllers back to the same row.
    EXPECT_EQ(&game::ChargeStepOfValue(s.step), &s) << c.charge;
  }
}

TEST(Indicator, GrowsFromFourTenthsToFullAndShowsItsParts) {
  Placed p;
  EXPECT_FLOAT_EQ(p.indicator->GetRealValue(), 0.4f);
  EXPECT_FALSE(p.ring()->enabled());
  p.g.Frames(2);
  EXPECT_TRUE(p.ring()->enabled());
  // Growth is 0.8 per second, so 0.4 reaches 1.0 in 0.75 seconds. The upper bound further down
  // allows one frame of overshoot, 0.8 / 60.
  p.g.Seconds(0.75);
  EXPECT_GE(p.indicator->GetRealValue(), 0.99f);
  p.g.Seconds(1);
  EXPECT_LE(p.indicator->GetRealValue(), 1.0f + 0.8f / 60 + 1e-5f);  // held at full
  EXPECT_FALSE(p.indicator->isExcellent());
  EXPECT_EQ(p.indicator->GetCurrentValue(), 1.0f);
  EXPECT_TRUE(p.indicator->isExcellent());  // reading the full step marks it
}

TEST(Indicator, ReleaseBelowFullFadesOut) {
  Placed p;
  p.g.Frames(10);
  p.indicator->DeleteThis();
  EXPECT_FALSE(p.indicator->GetComponent<engine::SpriteRenderer>()->enabled());
  // The indicator's own sprite goes off at once, while the ring needs this time to fade.
  p.g.Seconds(0.38);
  EXPECT_LT(p.ring()->color.a, 0.1f);
}

TEST(Indicator, FullChargeReleaseFlashesWider) {
  Placed p;
  p.g.Seconds(1);
  p.indicator->GetCurrentValue();
  p.indicator->DeleteThis();
  // The Ref turns false once the object is destroyed, so the end can be checked without touching a
  // dead pointer. The flash is still there after 0.38 seconds and gone after 0.43.
  engine::Ref<engine::GameObject> ref(&p.indicator->gameObject());
  p.g.Seconds(0.38);
  ASSERT_TRUE(ref);
  // The flash widens at 2.4 per second from 1.0, which gives about 1.91 here.
  EXPECT_NEAR(p.indicator->GetRealValue(), 1.0f + 2.4f * 0.38f, 0.05f);
  EXPECT_LT(p.ring()->color.a, 0.05f);
  p.g.Seconds(0.05);
  EXPECT_FALSE(ref);
}

TEST(Indicator, StoppedExcellentRingAtScaleZeroHoldsItsFlash) {
  Placed p;
  p.g.Seconds(1);
  p.indicator->GetCurrentValue();
  p.indicator->Stop();
  p.g.engine().time().timeScale = 0;
  // Set while time stands still: five frames later neither the size nor the flash colour may have
  // moved.
  p.indicator->SetValue(1);
  p.g.Frames(5);
  EXPECT_FLOAT_EQ(p.indicator->GetRealValue(), 1.0f);
  EXPECT_NEAR(p.ring()->color.a, 0.8f, 1e-5);
  EXPECT_FLOAT_EQ(p.ring()->color.r, 1.0f);
}

TEST(Indicator, FillBarFollowsTheCharge) {
  Placed p;
  p.g.Frames(1);
  auto* bar = p.indicator->progressBar->GetComponent<engine::SpriteRenderer>();
  const float charge = p.indicator->GetRealValue();
  // The bar maps 0.1 to empty and 1.0 to full, so the starting charge of 0.4 already fills a third
  // of it.
  EXPECT_NEAR(bar->material.GetFloat("_Fillpercentage"), (charge - 0.1f) / 0.9f, 1e-5);
}

}  // namespace
