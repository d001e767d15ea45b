#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

// The game writes a source's fields directly; each one reaches its voice at the next frame,
// also after frames in which nothing changed (the clock of a silent voice shows the pitch and
// the loop).
TEST(AudioSource, FieldsWrittenDirectlyReachTheVoiceAtTheNextFrame) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"S","components":[{"type":"AudioSource"}]}]})");
  auto* s = g.Find("S")->GetComponent<engine::AudioSource>();
  s->clip = engine::AudioClip::FromSamples("tone", std::vector<std::int16_t>(8000, 1000), 1, 8000, nullptr);
  s->Play();
  g.Frames(12);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  s->pitch = 2;
  g.Frames(6);
  EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
  g.Frames(6);  // unchanged
  EXPECT_NEAR(s->time(), 0.6f, 1e-4f);
  s->pitch = 1;
  s->loop = true;
  g.Frames(36);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  s->loop = false;
  g.Frames(60);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
