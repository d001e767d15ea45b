#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/StoreKeys.h"
#include "game/effects/GoatFx.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

// A goat floating at a constant speed, with the model object.
struct Goat {
  TestGame g;
  game::GoatFx* fx = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::AudioSource* audio = nullptr;
  explicit Goat(float speed, bool sounds = true) {
    game::keys::FX.Write(sounds ? 1 : 0);
    g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"},
      {"name":"Goat","components":[{"type":"Rigidbody2D","gravityScale":0,"drag":0,"angularDrag":0},
        {"type":"CircleCollider2D","radius":0.3},{"type":"AudioSource"},{"type":"GoatFx"}]}]})");
    fx = g.Find("Goat")->GetComponent<game::GoatFx>();
    body = fx->GetComponent<engine::Rigidbody2D>();
    audio = fx->GetComponent<engine::AudioSource>();
    body->SetVelocity({0, speed});
  }
};

// One game at a time: the model object of a game is the single live one.
TEST(GoatFx, CriesOnlyFasterThanFour) {
  {
    Goat still(4.0f);
    still.g.Seconds(0.5);
    EXPECT_FALSE(still.audio->isPlaying());
    EXPECT_EQ(still.audio->clip, nullptr);
  }
  Goat fast(4.1f);
  fast.g.Frames(2);
  ASSERT_TRUE(fast.audio->isPlaying());
  EXPECT_EQ(fast.audio->clip->name(), "goat_2");
}

TEST(GoatFx, ACryIsNeverRestartedWhilePlaying) {
  Goat goat(4.1f);
  goat.g.Frames(2);
  ASSERT_TRUE(goat.audio->isPlaying());
  const float length = goat.audio->clip->length();
  float last = goat.audio->time();
  // Until the clip ends its play position only moves on.
  while (goat.audio->isPlaying() && goat.audio->time() + 0.05f < length) {
    goat.g.Frames(1);
    EXPECT_GE(goat.audio->time(), last);
    last = goat.audio->time();
  }
  goat.g.Seconds(0.2);  // ended: the next physics step starts it anew
  EXPECT_TRUE(goat.audio->isPlaying());
  EXPECT_LT(goat.audio->time(), 0.25f);
}

TEST(GoatFx, SilentWhenStoppedOrWithSoundsOff) {
  {
    Goat stopped(6);
    stopped.fx->StopSound();
    stopped.g.Seconds(0.3);
    EXPECT_FALSE(stopped.audio->isPlaying());
  }
  Goat muted(6, false);
  muted.g.Seconds(0.3);
  EXPECT_FALSE(muted.audio->isPlaying());
}

TEST(GoatFx, FadeLowersTheVolumeStepByStepAndLeavesTheSound) {
  Goat goat(6);
  goat.g.Frames(2);
  goat.fx->StartCoroutine(goat.fx->FadeSound());
  EXPECT_NEAR(goat.audio->volume, 0.9f, 1e-5);
  goat.g.Seconds(0.15);  // a step each 0.1 s
  EXPECT_NEAR(goat.audio->volume, 0.8f, 1e-5);
  goat.g.Seconds(1.2);
  EXPECT_LE(goat.audio->volume, 0.1f + 1e-5);
  EXPECT_GT(goat.audio->volume, -1e-5);
}

}  // namespace
