/*
 * Checks that each call creates its own playing object with the given position, volume and pitch,
 * and that this object disappears after the clip's length at normal speed. No scene content is
 * needed.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "game/effects/PlayClipAt.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

// A clip of exactly one second.
std::shared_ptr<engine::AudioClip> OneSecond() {
  // 8000 samples in one channel at 8000 per second.
  return engine::AudioClip::FromSamples("tone", std::vector<std::int16_t>(8000, 1000), 1, 8000, nullptr);
}

TEST(PlayClipAt, MakesItsOwnSoundObjectWhereAsked) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[]})");
  auto clip = OneSecond();
  engine::AudioSource* a = game::PlayClipAt(clip, {1, 2, 0}, 0.6f, 1.2f);
  engine::AudioSource* b = game::PlayClipAt(clip, {0, 0, 0}, 1.0f, 1.0f);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(&a->gameObject(), &b->gameObject());  // overlapping sounds play together
  EXPECT_EQ(a->gameObject().name(), "TempAudio");
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(a->clip, clip);
  EXPECT_FLOAT_EQ(a->volume, 0.6f);
  EXPECT_FLOAT_EQ(a->pitch, 1.2f);
  EXPECT_TRUE(a->isPlaying());
}

TEST(PlayClipAt, LivesForTheClipsNominalLengthWhateverThePitch) {
  struct Case {
    float pitch;
    double check;
    bool playingThen;
  };
  // Slowed down, the sound is cut off when the nominal length has passed; sped up, the
  // object outlives the sound.
  for (const Case& c : {Case{0.5f, 0.95, true}, Case{2.0f, 0.6, false}, Case{1.0f, 0.95, true}}) {
    TestGame g;
    g.LoadSceneJson(R"({"objects":[]})");
    // The Ref tests false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::AudioSource> s = game::PlayClipAt(OneSecond(), {0, 0, 0}, 1, c.pitch);
    g.Seconds(c.check);
    ASSERT_TRUE(s) << c.pitch;
    EXPECT_EQ(s->isPlaying(), c.playingThen) << c.pitch;
    // Brings the total to 1.02 s plus two frames, whatever the check time was.
    g.Seconds(1.02 - c.check + 2.0 / 60);
    EXPECT_FALSE(s) << c.pitch;
    EXPECT_EQ(g.Find("TempAudio"), nullptr);
  }
}

}  // namespace
