/*
 * Plays animator controllers written as JSON and checks the pose they leave on scene objects. The
 * fixture's Load puts a scene into a TestGame, runs one frame and hands back the Rocket's
 * animator; a test then sets triggers or parameters, steps whole frames of 1/60 s and reads
 * transforms, alphas and the log. Load has to come before anything that reads the rocket, because
 * it fills that pointer. Two tests need no scene: they keep a track cursor or a loop clock from
 * call to call and compare it bit for bit with the plain calculation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestGame.h"

namespace {

using engine::Animator;
using testing_support::TestGame;

// A rocket idling in place, launched by a trigger (rising 10 units in one second, its
// flame shown after 0.25 s), and a win pose picked by the "State" parameter from any state.
constexpr const char* kRocket = R"({"name": "Rocket", "components": [{"type": "CanvasGroup"}, {"type": "Animator",
  "controller": {
    "defaultState": "Idle",
    "states": [
      {"name": "Won", "length": 0.5, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 2]]}],
       "transitions": [{"to": "Idle", "atEnd": true, "integer": "State", "equals": 0}]},
      {"name": "Idle", "loop": true, "tracks": [
         {"property": "position", "keys": [[0, [0, 0]], [1, [0, 1]]]},
         {"property": "alpha", "keys": [[0, 1], [1, 0.5]]}],
       "transitions": [{"to": "Launch", "trigger": "Launch"}]},
      {"name": "Launch", "tracks": [
         {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 10, 0]}]},
         {"property": "active", "child": "Flame", "keys": [[0, false], [0.25, true]]}]}],
    "anyState": [{"to": "Won", "integer": "State", "equals": 2}]}}],
  "children": [{"name": "Flame", "active": false}]})";

// Wraps one object in a scene. Extra fields are spliced in right behind the Animator's type: the
// text searched for is 19 characters long, so text and count must change together, and the object
// has to contain it exactly, spaces included, or find gives npos and replace throws. With an
// "updateMode" field the result reads "type": "Animator", "updateMode": "UnscaledTime", and then
// goes on with the controller.
std::string Scene(const std::string& object, const std::string& extraFields = "") {
  std::string o = object;
  if (!extraFields.empty())
    o.replace(o.find(R"("type": "Animator",)"), 19, R"("type": "Animator", )" + extraFields + ",");
  return R"({"objects":[)" + o + "]}";
}

// gtest builds a new fixture for each test, so no scene or time scale carries over. The animated
// object has to be named Rocket in a test's JSON, since Load looks for that name.
class AnimatorTest : public ::testing::Test {
 protected:
  // One frame runs before this returns, so frame counts in the tests are one short of the total:
  // 29 more make 30 frames, or 0.5 s. Returns null when the scene has no Rocket.
  Animator* Load(const std::string& scene) {
    g.LoadSceneJson(scene);
    g.Frames(1);
    rocket = g.Find("Rocket");
    return rocket ? rocket->GetComponent<Animator>() : nullptr;
  }
  float Y() const { return rocket->transform().localPosition().y; }

  TestGame g;
  // Null until Load has found the object; Y() reads straight through it and so needs a successful
  // Load first.
  engine::GameObject* rocket = nullptr;
};

// Idle names no length, so its loop comes round at its last key, 1 s. At 0.5 s y is halfway from 0
// to 1 and alpha halfway from 1 to 0.5, which is 0.75. The tolerances leave room for one frame
// either way: a frame moves y by about 0.017 and alpha by about 0.008.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoops) {
  Animator* a = Load(Scene(kRocket));
  ASSERT_NE(a, nullptr);
  // Mistakes in a controller are logged under the name "test scene", so zero lines means kRocket
  // was read without complaint.
  EXPECT_EQ(g.LogCount("test scene"), 0);
  EXPECT_TRUE(a->IsInState("Idle"));
  g.Frames(29);  // 0.5 s in
  EXPECT_NEAR(Y(), 0.5f, 0.02f);
  EXPECT_NEAR(rocket->GetComponent<engine::CanvasGroup>()->alpha, 0.75f, 0.01f);
  g.Frames(45);  // 1.25 s: the loop went round once
  EXPECT_NEAR(Y(), 0.25f, 0.02f);
  EXPECT_EQ(a->currentState(), "Idle");
}

// The frame that takes the trigger shows Launch at time 0. Thirty frames later it is at 0.5 s: y
// is half of 10, and Flame's key at 0.25 s has passed. Sixty more reach 1.5 s, beyond the last key
// at 1 s, so y stays at 10.
TEST_F(AnimatorTest, TriggerLaunchEntersTheStateAndKeysInterpolate) {
  Animator* a = Load(Scene(kRocket));
  g.Frames(10);
  a->SetTrigger("Launch");
  g.Frames(1);
  EXPECT_TRUE(a->IsInState("Launch"));
  EXPECT_NEAR(Y(), 0, 1e-5) << "a new state starts from its first key";
  engine::GameObject* flame = &rocket->transform().Find("Flame")->gameObject();
  EXPECT_FALSE(flame->activeSelf());
  g.Frames(30);
  EXPECT_NEAR(Y(), 5, 0.01f);
  EXPECT_TRUE(flame->activeSelf());
  g.Frames(60);
  EXPECT_FLOAT_EQ(Y(), 10) << "a state that does not loop holds its end";
  EXPECT_TRUE(a->IsInState("Launch"));
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesIt) {
  Animator* a = Load(Scene(kRocket));
  // Both conditions are met in the same frame while Idle is current. The any-state transition wins
  // over Idle's own, and the trigger stays set because it was not the one that fired.
  a->SetInteger("State", 2);
  a->SetTrigger("Launch");
  g.Frames(1);
  EXPECT_TRUE(a->IsInState("Won")) << "Won has no Launch transition";
  a->SetInteger("State", 0);
  // Won lasts 0.5 s, or 30 frames, and its way back needs both its end and State at 0. Forty
  // frames leave room for the return to Idle and the step on to Launch.
  g.Frames(40);  // past Won's end: back to Idle, where the kept trigger launches
  EXPECT_TRUE(a->IsInState("Launch"));
}

TEST_F(AnimatorTest, IntegerParameterTransitionsFromAnyState) {
  Animator* a = Load(Scene(kRocket));
  a->SetTrigger("Launch");
  g.Frames(5);
  ASSERT_TRUE(a->IsInState("Launch"));
  a->SetInteger("State", 1);
  g.Frames(1);
  EXPECT_TRUE(a->IsInState("Launch")) << "no transition for 1";
  a->SetInteger("State", 2);
  g.Frames(1);
  EXPECT_TRUE(a->IsInState("Won"));
  // 15 frames are 0.25 s, half of Won's length, so the scale is halfway from 1 to 2. If the
  // any-state transition fired again while State is 2, each frame would start Won over and the
  // scale would stay at 1.
  g.Frames(15);
  EXPECT_NEAR(rocket->transform().localScale().x, 1.5f, 0.02f) << "not restarted while the parameter stays 2";
  g.Frames(30);
  EXPECT_TRUE(a->IsInState("Won")) << "held at its end until State is 0";
  // Won is long past its end by now, so the integer was the last condition open and one frame is
  // enough.
  a->SetInteger("State", 0);
  g.Frames(1);
  EXPECT_TRUE(a->IsInState("Idle"));
}

// The same launch with the time scale at 0, once on scaled and once on unscaled time. On unscaled
// time the first of the 31 frames enters Launch and the other 30 are 0.5 s, which puts y at 5.
TEST_F(AnimatorTest, ScaledUnlessUnscaled) {
  Animator* scaled = Load(Scene(kRocket));
  g.engine().time().timeScale = 0;
  scaled->SetTrigger("Launch");
  g.Frames(30);
  EXPECT_TRUE(scaled->IsInState("Launch")) << "transitions still happen";
  EXPECT_NEAR(Y(), 0, 1e-5) << "but time stands still";

  // A game of its own, since the fixture's is already stopped and holds the scaled rocket.
  TestGame other;
  Animator* unscaled = nullptr;
  {
    other.LoadSceneJson(Scene(kRocket, R"("updateMode": "UnscaledTime")"));
    other.Frames(1);
    unscaled = other.Find("Rocket")->GetComponent<Animator>();
  }
  other.engine().time().timeScale = 0;
  unscaled->SetTrigger("Launch");
  other.Frames(31);
  EXPECT_NEAR(other.Find("Rocket")->transform().localPosition().y, 5, 0.01f);
}

TEST_F(AnimatorTest, PlayJumpsAndShowsThePoseAtOnce) {
  Animator* a = Load(Scene(kRocket));
  g.Frames(30);
  EXPECT_TRUE(a->Play("Won"));
  EXPECT_FLOAT_EQ(rocket->transform().localScale().x, 1);
  // An unknown name gives false and one log line, and leaves the current state as it was.
  EXPECT_FALSE(a->Play("Nowhere"));
  EXPECT_EQ(g.LogCount("no state named 'Nowhere'"), 1);
  EXPECT_TRUE(a->IsInState("Won"));
}

// One faulty controller and the complaint it must cause. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores. The place is the path below
// the controller, empty when the controller itself is at fault.
struct BadController {
  const char* name;
  const char* controller;
  const char* message;
  const char* place;
};

// Joins the fixture to gtest's parameter interface, so a TEST_P can use both Load and GetParam.
class AnimatorAuthoring : public AnimatorTest, public ::testing::WithParamInterface<BadController> {};

// The message and the full path are each expected exactly once, so a mistake that is reported
// twice fails as well. The path's fixed part points at the first component of the first object,
// which is where this scene puts the Animator.
TEST_P(AnimatorAuthoring, MistakesAreLoggedWithTheirPlace) {
  const std::string scene =
      std::string(R"({"objects":[{"name": "Rocket", "components": [{"type": "Animator", "controller": )") +
      GetParam().controller + "}]}]}";
  Load(scene);
  EXPECT_EQ(g.LogCount(GetParam().message), 1);
  EXPECT_EQ(g.LogCount(std::string("test scene: /objects/0/components/0/controller") + GetParam().place), 1);
  g.Frames(5);  // and it runs on what it could read
}

// Indices in a place count from 0. For keys at 1 and then 0.5 the blame falls on keys/1, the one
// that goes back in time, and for two states of one name on the second. Where a field is missing,
// as with "child" or "equals", there is no path to it, so the place is the object that lacks it.
INSTANTIATE_TEST_SUITE_P(
    Controllers, AnimatorAuthoring,
    ::testing::Values(
        BadController{"NoStates", R"({"states": []})", "at least one state", ""},
        BadController{"UnknownTarget",
                      R"({"states": [{"name": "Idle", "transitions": [{"to": "Gone", "trigger": "T"}]}]})",
                      "no state named 'Gone'", "/states/0/transitions/0/to"},
        BadController{"NoCondition", R"({"states": [{"name": "Idle", "transitions": [{"to": "Idle"}]}]})",
                      "needs a condition", "/states/0/transitions/0"},
        BadController{"UnknownProperty",
                      R"({"states": [{"name": "Idle", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]})",
                      "a track needs a \"property\"", "/states/0/tracks/0/property"},
        BadController{
            "KeysOutOfOrder",
            R"({"states": [{"name": "Idle", "tracks": [{"property": "alpha", "keys": [[1, 1], [0.5, 0]]}]}]})",
            "keys must be in time order", "/states/0/tracks/0/keys/1"},
        BadController{"WrongValue",
                      R"({"states": [{"name": "Idle", "tracks": [{"property": "position", "keys": [[0, 3]]}]}]})",
                      "expected a position", "/states/0/tracks/0/keys/0"},
        BadController{"ActiveWithoutChild",
                      R"({"states": [{"name": "Idle", "tracks": [{"property": "active", "keys": [[0, true]]}]}]})",
                      "needs the \"child\"", "/states/0/tracks/0"},
        BadController{"DuplicateState", R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})",
                      "two states are named 'Idle'", "/states/1/name"},
        BadController{"UnknownDefault", R"({"defaultState": "Run", "states": [{"name": "Idle"}]})",
                      "no state named 'Run'", "/defaultState"},
        BadController{"UnknownField", R"({"states": [{"name": "Idle", "speed": 2}]})", "a state has no field 'speed'",
                      "/states/0/speed"},
        BadController{"IntegerWithoutValue",
                      R"({"states": [{"name": "Idle", "transitions": [{"to": "Idle", "integer": "State"}]}]})",
                      "\"integer\" and \"equals\" go together", "/states/0/transitions/0"}),
    [](const ::testing::TestParamInfo<BadController>& param) { return std::string(param.param.name); });

// The loop is 0.1 s long, or six frames, so 30 frames go round about five times without finding
// Flame and still log one line.
TEST_F(AnimatorTest, MissingChildIsReportedOnce) {
  Load(R"({"objects":[{"name": "Rocket", "components": [{"type": "Animator", "controller": {"states": [
      {"name": "Idle", "loop": true, "length": 0.1, "tracks": [{"property": "active", "child": "Flame", "keys": [[0, true]]}]}]}}]}]})");
  g.Frames(30);
  EXPECT_EQ(g.LogCount("animator on 'Rocket': no child 'Flame'"), 1);
}

// A track's child is found once; a child made later, or one that replaces a destroyed child
// of the same name, is animated from then on.
TEST_F(AnimatorTest, ChildrenMadeLaterOrReplacedAreAnimated) {
  // No Flame exists yet, so the frame inside Load already logs the missing child. The count at the
  // end is still 1, so the gap after the first Flame is destroyed adds no second line. Both keys
  // are 2, which makes the expected scale independent of the time.
  Load(R"({"objects":[{"name": "Rocket", "components": [{"type": "Animator", "controller": {"states": [
      {"name": "Idle", "loop": true, "length": 1, "tracks": [{"property": "scale", "child": "Flame", "keys": [[0, 2], [1, 2]]}]}]}}]}]})");
  g.Frames(2);
  engine::GameObject* first = g.scene().CreateObject("Flame", rocket);
  g.Frames(1);
  EXPECT_FLOAT_EQ(first->transform().localScale().x, 2);
  engine::Destroy(first);
  g.Frames(1);
  engine::GameObject* second = g.scene().CreateObject("Flame", rocket);
  g.Frames(1);
  EXPECT_FLOAT_EQ(second->transform().localScale().x, 2);
  EXPECT_EQ(g.LogCount("animator on 'Rocket': no child 'Flame'"), 1);
}

// Sampling from where the last sample fell gives the very value of a fresh sample, bit for
// bit, through loops coming round, jumps back, held stretches, repeated key times and flags;
// and wherever the cursor says the value holds, it is the value there.
TEST(AnimatorTrackTest, SamplingFromTheLastKeyIsAFreshSample) {
  using engine::AnimatedProperty;
  using engine::AnimatorKey;
  // Three different components from one number, so a sample that mixes up x, y and z cannot pass.
  // For 0 the y component is negative zero, which the bitwise comparison tells apart from zero.
  auto key = [](float t, float v) { return AnimatorKey{t, {v, -v, 0.5f * v}}; };
  const std::vector<std::vector<AnimatorKey>> tracks{
      {key(0, 0), key(0.25f, 1.1f), key(0.5f, 0), key(1.8f, 0)},                // a star: most of it still
      {key(0, 0), key(0.9f, 0), key(1.15f, 1.1f), key(1.4f, 0), key(1.8f, 0)},  // still at both ends
      {key(0, 1), key(0.9f, 1.08f), key(1.8f, 1)},
      {key(0.3f, 2), key(0.3f, 5), key(0.6f, 5), key(0.6f, 1), key(1, 1)},  // repeated times
      {key(0.5f, 3)},
      {key(0, -0.0f), key(1, 0.0f), key(1.5f, -0.0f)},  // zeros of both signs
  };
  std::vector<float> times;
  // 401 frame times reach 6.67 s, so a loop of 1.8 s comes round three times and the cursor has to
  // go back to the first key each time.
  for (int i = 0; i <= 400; ++i) times.push_back(std::fmod(float(i) / 60.0f, 1.8f));  // a loop, frame by frame
  for (float t : {1.0f, 0.2f, 1.79f, 0.0f, 0.3f, 0.6f, 0.6000001f, 2.5f, -1.0f, 0.5f, 0.25f, 1.15f, 1.4f})
    times.push_back(t);  // jumps, keys, outside
  // Compares bytes because == takes 0.0 and -0.0 for equal.
  auto same = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // Scale values are blended between keys while Active is a flag, so the same keys go through both
  // kinds of sampling.
  for (AnimatedProperty property : {AnimatedProperty::Scale, AnimatedProperty::Active}) {
    for (size_t n = 0; n < tracks.size(); ++n) {
      engine::AnimatorTrack track;
      track.property = property;
      track.keys = tracks[n];
      // Each track starts with a fresh cursor. Holds is asked before Sample moves the cursor, so
      // it speaks about the value from the previous time, kept in held. Before the first sample
      // held is only zeros, so a fresh cursor must not claim to hold anything.
      engine::TrackCursor cursor;
      glm::vec3 held{0, 0, 0};
      for (float t : times) {
        const glm::vec3 fresh = track.Sample(t);
        if (cursor.Holds(t)) {
          EXPECT_TRUE(same(held, fresh)) << "track " << n << " held at " << t;
        }
        held = track.Sample(t, cursor);
        EXPECT_TRUE(same(held, fresh)) << "track " << n << " at " << t;
      }
    }
  }
}

// What an alpha track writes is looked for again when the object's components change.
TEST_F(AnimatorTest, AlphaFollowsAGroupAddedLater) {
  // Both alpha keys are 0.5, so whichever component the track writes to must read 0.5 at any time.
  Load(
      R"({"objects":[{"name": "Rocket", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "controller": {"states": [
      {"name": "Idle", "loop": true, "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 0.5], [1, 0.5]]}]}]}}]}]})");
  g.Frames(2);
  auto* sprite = rocket->GetComponent<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  // Set to a value the track never gives, so the later checks can tell a sprite left alone (still
  // 1) from one written again (0.5).
  sprite->color.a = 1;
  auto* group = rocket->AddComponent<engine::CanvasGroup>();
  g.Frames(1);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1) << "a group takes the alpha over";
  engine::Destroy(group);
  g.Frames(2);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  // A group taken away between two poses (destroyed and deleted before the next one): the
  // animator must not ask the deleted one anything.
  group = rocket->AddComponent<engine::CanvasGroup>();
  g.Frames(1);
  engine::Destroy(group);
  // Deletes the group now instead of during a frame, so the next pose is the first to run without
  // it.
  g.scene().ProcessDestroyed();
  sprite->color.a = 1;
  g.Frames(1);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
}

// A looping state's time is the remainder of its time by its length, bit for bit, frame after
// frame at several frame lengths, through restarts, long runs and jumps.
TEST(AnimatorLoopClockTest, IsTheRemainderBitForBit) {
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // Steps and lengths are paired so that some steps stay inside a loop and others jump over
  // several: a step of 0.7 passes a length of 0.1 seven times.
  for (float length : {1.8f, 1.4f, 0.45f, 1.0f, 0.1f, 3.0f, 0.001f}) {
    for (float step : {1.0f / 60, 1.0f / 144, 1.0f / 30, 0.1f, 0.7f}) {
      engine::LoopClock clock;
      float time = 0;
      for (int i = 0; i < 6000; ++i) {
        if (i == 3000) time = 0, clock = {};  // a state entered again
        // Near 1e6 neighbouring floats are 0.0625 apart. Adding 1/60 or 1/144 then changes
        // nothing, so the clock is asked for the same time again and again, while 1/30 rounds up
        // to a full 0.0625.
        if (i == 4000) time = 1e6f;           // a long way on
        time += step;
        // ASSERT ends the test at the first difference, which avoids thousands of repeated
        // failures.
        ASSERT_TRUE(same(clock.At(time, length), std::fmod(time, length)))
            << "length " << length << " step " << step << " time " << time;
      }
      // The clock is not reset between these jumps, so it has to cope with going far ahead, back
      // and below zero. fmod keeps the sign of the time: -2 by 1.8 gives -0.2.
      for (float jump : {5e8f, 3.5f, 0.0f, 1e30f, -2.0f, 7.25f})
        EXPECT_TRUE(same(clock.At(jump, length), std::fmod(jump, length))) << "length " << length << " at " << jump;
    }
  }
}

// Tracks that hold still on UI elements are not written every frame, yet whatever anyone
// else writes to what they animate is put back at the next frame, as is a value two tracks
// write (the later one's), and the moving tracks are exactly their samples.
TEST_F(AnimatorTest, HeldTracksPutBackWhatOthersWrite) {
  // Star's scale stands still from 0.4 s to the end of the loop, Ray's never does, and Twin has a
  // moving track followed by a constant one. Plain has no RectTransform, so it covers a held track
  // on an ordinary transform. The checks below pick tracks by index, so the order here matters.
  Load(R"({"objects":[{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Rocket", "components": [{"type": "RectTransform"}, {"type": "Animator", "controller": {"states": [
      {"name": "Twinkle", "loop": true, "length": 1, "tracks": [
        {"property": "scale", "child": "Star", "keys": [[0, 0], [0.2, 1.1], [0.4, 0], [1, 0]]},
        {"property": "scale", "child": "Ray", "keys": [[0, 1], [0.5, 1.08], [1, 1]]},
        {"property": "alpha", "child": "Star", "keys": [[0, 0.5], [1, 0.5]]},
        {"property": "position", "child": "Star", "keys": [[0, [3, 4]], [1, [3, 4]]]},
        {"property": "scale", "child": "Twin", "keys": [[0, 0], [1, 1]]},
        {"property": "scale", "child": "Twin", "keys": [[0, 2], [1, 2]]},
        {"property": "scale", "child": "Plain", "keys": [[0, 3], [1, 3]]}]}]}}],
     "children": [
       {"name": "Star", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
       {"name": "Ray", "components": [{"type": "RectTransform"}]},
       {"name": "Twin", "components": [{"type": "RectTransform"}]},
       {"name": "Plain"}]}]}]})");
  ASSERT_NE(rocket, nullptr);
  Animator* a = rocket->GetComponent<Animator>();
  engine::Transform& star = rocket->transform().Find("Star")->gameObject().transform();
  engine::Transform& ray = *rocket->transform().Find("Ray");
  engine::Transform& twin = *rocket->transform().Find("Twin");
  engine::Transform& plain = *rocket->transform().Find("Plain");
  auto* rect = star.gameObject().GetComponent<engine::RectTransform>();
  auto* image = star.gameObject().GetComponent<engine::Image>();
  auto same = [](const glm::vec3& x, const glm::vec3& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  // A write from outside, made just before the given frame runs.
  struct Meddle {
    int frame;
    std::function<void()> write;
  };
  // Must stay sorted by frame: the loop looks only at the next entry, so one out of order would
  // block those behind it.
  const std::vector<Meddle> meddling{
      {30, [&] { star.SetLocalScale(glm::vec3(5)); }},  // while the star waits for its turn
      {33, [&] { ray.SetLocalScale(glm::vec3(5)); }},   // a moving track
      {36,
       [&] {
         rect->anchoredPosition = {9, 9};
       }},                                               // a public field
      {40, [&] { image->color.a = 1; }},                 // another one
      {44, [&] { plain.SetLocalScale(glm::vec3(5)); }},  // not a UI element
      {47, [&] { twin.SetLocalScale(glm::vec3(5)); }},   // written by two tracks
      {90, [&] { star.SetLocalScale(glm::vec3(5)); }},   // in the next loop
  };
  size_t next = 0;
  for (int frame = 0; frame < 150; ++frame) {
    if (next < meddling.size() && meddling[next].frame == frame) meddling[next++].write();
    g.Frames(1);
    // The state's time is reduced to its place in the 1 s loop before sampling. It is read after
    // the frame, so it is the time the pose was made for.
    const float at = std::fmod(a->stateTime(), 1.0f);
    const auto& tracks = a->controller.states[0].tracks;
    EXPECT_TRUE(same(star.localScale(), tracks[0].Sample(at))) << "frame " << frame;
    EXPECT_TRUE(same(ray.localScale(), tracks[1].Sample(at))) << "frame " << frame;
    EXPECT_EQ(image->color.a, 0.5f) << "frame " << frame;
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(3, 4)) << "frame " << frame;
    EXPECT_EQ(twin.localScale(), glm::vec3(2)) << "frame " << frame << ": the later track's value";
    EXPECT_EQ(plain.localScale(), glm::vec3(3)) << "frame " << frame;
  }
}

}  // namespace
