/*
 * Checks when the component plays a sound and when it logs "No model" instead. Trigger stores the
 * sound setting, loads a scene, runs a frame and then offers the component to the test. Sounds
 * show up in two places: clips played by name raise the device's one-shot count, while collision
 * sounds are separate objects called "TempAudio". The last test uses no hand-made contact and
 * waits for falling templates to make a sound.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/StoreKeys.h"
#include "game/effects/FXController.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

// A scene with the model object (unless `model` is false) and one sound trigger on a body.
struct Trigger {
  TestGame g;
  game::FXController* fx = nullptr;
  Trigger(bool sounds, const std::string& fields, bool model = true) {
    // Stored before the scene loads, so the objects created by the load already find the setting.
    game::keys::FX.Write(sounds ? 1 : 0);
    // The extra fields are pasted right after the type value, so a non-empty string has to begin
    // with a comma.
    g.LoadSceneJson(std::string(R"({"objects":[)") + (model ? R"({"template":"Templates/ModelData"},)" : "") +
                    R"({"name":"Box","components":[{"type":"Rigidbody2D","gravityScale":0},
                       {"type":"BoxCollider2D"},{"type":"FXController")" +
                    fields + "}]}]}");
    g.Frames(1);
    fx = g.Find("Box")->GetComponent<game::FXController>();
  }
  int OneShots() { return g.engine().audio().oneShotCount(); }
  std::vector<engine::AudioSource*> TempAudio() {
    std::vector<engine::AudioSource*> out;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
      if (s->gameObject().name() == "TempAudio") out.push_back(s);
    return out;
  }
  void Touch(float speed) {
    engine::Collision2D c;
    c.relativeVelocity = {speed, 0};
    // The box's own body serves as the other one, so the contact carries a rigidbody that is not
    // null.
    c.otherRigidbody = fx->GetComponent<engine::Rigidbody2D>();
    fx->OnCollisionEnter2D(c);
  }
};

// One game at a time: the model object of a game is the single live one.
TEST(FXController, PlaysItsClipAtCreationWhenAskedTo) {
  struct Case {
    bool sounds;
    std::string fields;
    int played;
  };
  // With sounds off, the request at creation leaves no log line, unlike a direct PlaySound call,
  // which logs one.
  for (const Case& c : {Case{true, R"(,"OnStart":true,"clipName":"coin")", 1},
                        Case{false, R"(,"OnStart":true,"clipName":"coin")", 0},  // silently nothing
                        Case{true, R"(,"clipName":"coin")", 0}}) {
    Trigger t(c.sounds, c.fields);
    ASSERT_TRUE(t.fx->model);
    EXPECT_EQ(t.OneShots(), c.played) << c.fields;
    EXPECT_EQ(t.g.LogCount("No model"), 0);
  }
}

TEST(FXController, PlaySoundWithSoundsOffLogsNoModel) {
  {
    Trigger off(false, R"(,"clipName":"coin")");
    off.fx->PlaySound();
    EXPECT_EQ(off.OneShots(), 0);
    EXPECT_EQ(off.g.LogCount("No model"), 1);
  }
  {
    Trigger on(true, R"(,"clipName":"coin")");
    on.fx->PlaySound();
    EXPECT_EQ(on.OneShots(), 1);
  }
  // Both earlier games ended with their blocks, so no live model is left over for this one to
  // find.
  Trigger none(true, R"(,"clipName":"coin","OnCollision":true)", false);  // no model: silent, no line
  none.fx->PlaySound();
  none.Touch(5);
  EXPECT_EQ(none.OneShots(), 0);
  EXPECT_TRUE(none.TempAudio().empty());
  EXPECT_EQ(none.g.LogCount("No model"), 0);
}

TEST(FXController, EveryContactPlaysTheCollisionSoundWhateverItsSpeed) {
  Trigger t(true, R"(,"OnCollision":true)");
  // Zero is among the speeds, so there is no lower limit. No frame runs between the touches, which
  // keeps all three sound objects alive to be counted.
  for (float speed : {0.01f, 0.0f, 9.0f}) t.Touch(speed);
  const auto sounds = t.TempAudio();
  ASSERT_EQ(sounds.size(), 3u);
  for (engine::AudioSource* s : sounds) {
    EXPECT_EQ(s->clip->name(), "collision_4");
    EXPECT_FLOAT_EQ(s->volume, 0.2f);
    // Clip and volume are fixed, but the pitch is only held to a range, from half to double speed.
    EXPECT_GE(s->pitch, 0.5f);
    EXPECT_LE(s->pitch, 2.0f);
    EXPECT_EQ(s->transform().position(), glm::vec3(0, 0, 0));
  }
}

TEST(FXController, ContactWithoutTheSwitchOrWithSoundsOffLogsNoModel) {
  // Two different reasons lead to the same log line: the switch is missing while sounds are on, or
  // it is set while they are off.
  for (const auto& [sounds, fields] :
       {std::pair{true, std::string()}, std::pair{false, std::string(R"(,"OnCollision":true)")}}) {
    Trigger t(sounds, fields);
    t.Touch(3);
    EXPECT_TRUE(t.TempAudio().empty());
    EXPECT_EQ(t.g.LogCount("No model"), 1);
  }
}

TEST(FXController, BodiesOfThePlayRigSoundWhenTheyHit) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"},
    {"template":"Templates/Play/Floor","position":[0,-2,0]},
    {"template":"Templates/Play/Crate","position":[0,0,0]}]})");
  int heard = 0;
  // Looks after every frame and stops at the first sound, because a sound object exists only for a
  // limited time.
  for (int i = 0; i < 90 && heard == 0; ++i) {
    g.Frames(1);
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
      heard += s->gameObject().name() == "TempAudio";
  }
  EXPECT_GE(heard, 1);
}

}  // namespace
