#pragma once
// What an Animator plays, authored inline in the component as "controller":
//   {"defaultState": "Idle",
//    "states": [
//      {"name": "Idle", "loop": true, "length": 1.2,
//       "tracks": [
//         {"property": "scale", "keys": [[0, 1], [0.6, 1.08], [1.2, 1]]},
//         {"property": "position", "child": "Icon", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.3, "value": [0, 40]}]},
//         {"property": "alpha", "keys": [[0, 0], [0.25, 1]]},
//         {"property": "active", "child": "Glow", "keys": [[0, false], [0.5, true]]}],
//       "transitions": [{"to": "Launch", "trigger": "Launch"}, {"to": "Won", "integer": "State", "equals": 2}]},
//      {"name": "Launch", "tracks": [...], "transitions": [{"to": "Idle", "atEnd": true}]}],
//    "anyState": [{"to": "Idle", "integer": "State", "equals": 0}]}
// Properties: position (local; anchoredPosition on a UI element), scale (local; a number is
// uniform), alpha (of the object's CanvasGroup, else its Image/Text, else its sprite colour)
// and active (of a child: "child" names it, a path below the animator's object). Values
// between keys are linear (flags step). A state lasts "length" seconds (default: its last
// key) and then loops or holds its end. A transition fires when all its conditions hold: a
// trigger (used up by firing), an integer parameter equal to a value, the state's end.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

enum class AnimatedProperty { Position, Scale, Alpha, Active };

struct AnimatorKey {
  float time = 0;
  glm::vec3 value{0, 0, 0};  // alpha and flags (0 or 1) in x
};

// Where a track's last sample fell: the key after it; when the value stays the same around
// it, the times over which it holds, (stillFrom, stillTo]; and the times over which the value
// lies between the same two keys, (spanFrom, spanTo], with what those keys give the formula,
// so that a track played forwards samples there without a walk.
struct TrackCursor {
  size_t key = 1;
  float stillFrom = 0;
  float stillTo = -1;
  float spanFrom = 0;  // the first key's time
  float spanTo = -1;
  float spanLength = 0;
  glm::vec3 from{0, 0, 0};    // the first key's value
  glm::vec3 change{0, 0, 0};  // the second's minus the first's
  bool Holds(float time) const { return time > stillFrom && time <= stillTo; }
  bool InSpan(float time) const { return time > spanFrom && time <= spanTo; }
};

struct AnimatorTrack {
  AnimatedProperty property = AnimatedProperty::Position;
  std::string child;  // empty: the animator's own object
  std::vector<AnimatorKey> keys;

  glm::vec3 Sample(float time) const;
  // The same value, starting from where the last sample fell (a track played forwards finds
  // its keys without walking from the first one); the cursor is moved to this one.
  glm::vec3 Sample(float time, TrackCursor& cursor) const {
    if (cursor.InSpan(time)) return Mix(cursor.from, cursor.change, (time - cursor.spanFrom) / cursor.spanLength);
    return Walk(time, cursor);
  }

 private:
  // The one formula between two keys, so that a value from the cursor is the walk's bit for bit.
  static glm::vec3 Mix(const glm::vec3& from, const glm::vec3& change, float t) { return from + change * t; }
  glm::vec3 Walk(float time, TrackCursor& cursor) const;
};

// A looping state's time within its loop: std::fmod(time, length) bit for bit, worked out
// from the loops already counted instead of a division each frame. A remainder is exact
// (time - n * length is a float), and so is that sum in doubles while n stays below 2^28.
struct LoopClock {
  double loops = 0;
  float At(float time, float length) {
    const double x = time;
    const double y = length;
    if (x >= 0 && loops >= 0 && loops < kMostLoops) {
      double r = x - loops * y;
      if (r >= y) r = x - ++loops * y;  // came round (once a frame at most, as a rule)
      // Only the true remainder lies in [0, length): any other count is off by whole loops.
      if (r >= 0 && r < y) return float(r);
    }
    return Count(time, length);
  }

 private:
  static constexpr double kMostLoops = double(1 << 28);
  float Count(float time, float length);
};

struct AnimatorTransition {
  int to = -1;  // state index
  std::string trigger;
  std::string integer;
  int equals = 0;
  bool atEnd = false;
};

struct AnimatorState {
  std::string name;
  bool loop = false;
  float length = 0;
  std::vector<AnimatorTrack> tracks;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
  int defaultState = 0;

  int Find(const std::string& stateName) const;
};

template <>
struct FieldCodec<AnimatorController> : PlainCopy<AnimatorController> {
  static bool Read(const nlohmann::json& j, AnimatorController& out, LoadContext& ctx);
};

}  // namespace engine
