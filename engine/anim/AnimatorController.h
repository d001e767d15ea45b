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

// Where a track's last sample fell: the key after it and, when the value stays the same
// around it, the times over which it holds, (stillFrom, stillTo].
struct TrackCursor {
  size_t key = 1;
  float stillFrom = 0;
  float stillTo = -1;
  bool Holds(float time) const { return time > stillFrom && time <= stillTo; }
};

struct AnimatorTrack {
  AnimatedProperty property = AnimatedProperty::Position;
  std::string child;  // empty: the animator's own object
  std::vector<AnimatorKey> keys;

  glm::vec3 Sample(float time) const;
  // The same value, starting from where the last sample fell (a track played forwards finds
  // its keys without walking from the first one); the cursor is moved to this one.
  glm::vec3 Sample(float time, TrackCursor& cursor) const;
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
