/*
 * Turns authored JSON into a checked set of states, tracks and transitions, and computes the
 * values those tracks have at a given time. Reading goes through one Reader per controller: it
 * gathers state names first, then fills the states, then resolves the default and any-state
 * entries by index, carrying on after a mistake so that one load can report several. Playback
 * relies on what reading enforces: a kept track has at least one key, with its keys in time order.
 * Sampling shares a cursor between calls, which records where the last walk ended and over which
 * times its answer can be reused.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace engine {

glm::vec3 AnimatorTrack::Sample(float time) const {
  // A fresh cursor has an empty span, so this goes through Walk from the first key and leaves
  // nothing behind for later calls.
  TrackCursor cursor;
  return Sample(time, cursor);
}

glm::vec3 AnimatorTrack::Walk(float time, TrackCursor& cursor) const {
  constexpr float kEver = std::numeric_limits<float>::infinity();
  const size_t n = keys.size();
  const AnimatorKey* k = keys.data();
  // Both stretches start out as (0, -1], which contains no time. A return below that sets neither
  // therefore makes the next sample walk again instead of reusing values from an earlier pair of
  // keys.
  cursor.stillFrom = 0;
  cursor.stillTo = -1;
  cursor.spanFrom = 0;
  cursor.spanTo = -1;
  if (n == 0) return {0, 0, 0};
  if (time <= k[0].time) {
    cursor.stillFrom = -kEver;
    cursor.stillTo = k[0].time;
    return k[0].value;
  }
  const float end = k[n - 1].time;
  if (time >= end) {
    // The stretch is open at its start, so it begins one float below the end; with a last key at
    // 1.2, Holds(1.2) is then true.
    cursor.stillFrom = std::nextafter(end, -kEver);
    cursor.stillTo = kEver;
    return k[n - 1].value;
  }
  // The stretch is the first key at or after the time and the one before it. Keys before
  // the cursor's previous key are all earlier, so the walk may start at the cursor unless
  // the time went back past it (a loop coming round).
  size_t i = cursor.key;
  // Index i names the later key of a pair, so it must lie in 1..n-1. With keys at 0, 0.6 and 1.2
  // and a cursor at 2, time 0.7 carries on from 2, while time 0.1 after a loop starts again at 1.
  if (i < 1 || i >= n || !(time > k[i - 1].time)) i = 1;
  while (i + 1 < n && time > k[i].time) ++i;
  cursor.key = i;
  const AnimatorKey& a = k[i - 1];
  const AnimatorKey& b = k[i];
  // A flag keeps the earlier key's value right up to the later key, then switches without
  // blending. With [0, false] and [0.5, true], time 0.3 gives false and the still stretch stops
  // one float short of 0.5.
  if (property == AnimatedProperty::Active) {
    if (time >= b.time) return b.value;
    cursor.stillFrom = a.time;
    cursor.stillTo = std::nextafter(b.time, -kEver);
    return a.value;
  }
  // Every time after a and up to b falls between these two keys, except the last key's own
  // time, where the end's value takes over.
  const float to = b.time < end ? b.time : std::nextafter(b.time, -kEver);
  const float span = b.time - a.time;
  // The fraction of the way from a to b: time 0.3 between [0, 1] and [0.6, 1.08] gives t = 0.5 and
  // a value of 1.04. The test on span keeps a zero out of the division.
  const float t = span > 0 ? (time - a.time) / span : 1;
  const glm::vec3 change = b.value - a.value;
  if (span > 0) {
    // These let the inline Sample answer later times of this stretch without coming here. It
    // divides by the same span and calls the same Mix, so the bits match; the still stretch set
    // below stays valid meanwhile, as it covers the same pair.
    cursor.spanFrom = a.time;
    cursor.spanTo = to;
    cursor.spanLength = span;
    cursor.from = a.value;
    cursor.change = change;
    // Between two equal keys the value is the same at every time of the stretch (b - a is a
    // zero, whatever t is).
    if (a.value == b.value && std::isfinite(a.value.x + a.value.y + a.value.z)) {
      // Infinite keys are kept out because infinity minus infinity is NaN, not zero. A sum of huge
      // finite values may overflow and fail the test too, which costs the shortcut but not the
      // result.
      cursor.stillFrom = a.time;
      cursor.stillTo = to;
    }
  }
  return Mix(a.value, change, t);
}

float LoopClock::Count(float time, float length) {
  const float at = std::fmod(time, length);
  // time - at is a whole number of loops exactly, so the quotient is that number.
  loops = std::isfinite(at) ? std::round((double(time) - double(at)) / double(length)) : 0;
  return at;
}

// An exact, case-sensitive search in authored order: the first of two equal names wins, as it does
// in the reader's own name table. Gives -1 when nothing matches.
int AnimatorController::Find(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return int(i);
  return -1;
}

namespace {

// Reads one controller, reporting every mistake with its place; what is wrong is left out.
class Reader {
 public:
  explicit Reader(LoadContext& ctx) : ctx_(ctx) {}
  bool ok() const { return ok_; }

  // The early returns leave the output without states, which is how the caller tells an unusable
  // description from one with mistakes in its parts.
  void Controller(const nlohmann::json& j, AnimatorController& out) {
    if (!j.is_object())
      return Fail("expected a controller: {\"defaultState\": ..., \"states\": [...], \"anyState\": [...]}");
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
      return Fail("a controller needs \"states\": an array of at least one state");
    const auto& states = j["states"];
    // Names first, so transitions may lead to states further down.
    ctx_.Push("states");
    for (size_t i = 0; i < states.size(); ++i) {
      const auto& s = states[i];
      std::string name;
      if (s.is_object() && s.contains("name") && s["name"].is_string()) name = s["name"].get<std::string>();
      // emplace keeps the first index for a repeated name, so transitions to that name lead to the
      // earlier state. Missing names are passed over here and reported by State.
      if (!name.empty() && !names_.emplace(name, int(i)).second) {
        ctx_.Push(i);
        ctx_.Push("name");
        Fail("two states are named '" + name + "'");
        ctx_.Pop();
        ctx_.Pop();
      }
    }
    // One slot per authored entry, even for an entry that turns out wrong, because the indices in
    // names_ are positions in the JSON array. Dropping a bad states[1] would shift states[2] and
    // send its transitions elsewhere.
    out.states.assign(states.size(), AnimatorState{});
    for (size_t i = 0; i < states.size(); ++i) {
      ctx_.Push(i);
      State(states[i], out.states[i]);
      ctx_.Pop();
    }
    ctx_.Pop();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "states") continue;
      ctx_.Push(key);
      if (key == "defaultState") {
        const int index = StateIndex(it.value());
        // An unknown name is reported and the default stays at 0, the first state.
        if (index >= 0) out.defaultState = index;
      } else if (key == "anyState") {
        Transitions(it.value(), out.anyState);
      } else {
        Fail("a controller has no field '" + key + "' (fields: defaultState, states, anyState)");
      }
      ctx_.Pop();
    }
  }

 private:
  // Returns nothing, so callers can write "return Fail(...), value" to report and give up in one
  // statement.
  void Fail(const std::string& message) {
    ctx_.Error(message);
    ok_ = false;
  }

  // Needs names_ to be complete, so it must not be called before the first pass over the states.
  int StateIndex(const nlohmann::json& j) {
    if (!j.is_string()) return Fail("expected the name of a state"), -1;
    auto it = names_.find(j.get<std::string>());
    if (it == names_.end()) return Fail("no state named '" + j.get<std::string>() + "'"), -1;
    return it->second;
  }

  // Leaves the output untouched on failure, so the field keeps its default.
  bool Number(const nlohmann::json& j, float& out, bool nonNegative) {
    const std::optional<float> v = JsonFloat(j);
    if (!v || (nonNegative && *v < 0)) {
      Fail(nonNegative ? "expected a number of seconds (0 or more)" : "expected a number");
      return false;
    }
    out = *v;
    return true;
  }

  // A mistake in one field does not discard the state: the other fields are still read and its
  // slot stays in place.
  void State(const nlohmann::json& j, AnimatorState& out) {
    if (!j.is_object())
      return Fail("expected a state: {\"name\": ..., \"loop\": ..., \"tracks\": [...], \"transitions\": [...]}");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      Fail("a state needs a \"name\"");
    } else {
      out.name = j["name"].get<std::string>();
    }
    // Set by a length that was read successfully; a faulty one falls back to the last key just as
    // a missing one does.
    bool hasLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "name") continue;
      ctx_.Push(key);
      if (key == "loop") {
        if (it.value().is_boolean()) out.loop = it.value().get<bool>();
        else Fail("expected true or false");
      } else if (key == "length") {
        hasLength = Number(it.value(), out.length, true);
      } else if (key == "tracks") {
        if (!it.value().is_array()) {
          Fail("expected an array of tracks");
        } else {
          for (size_t i = 0; i < it.value().size(); ++i) {
            ctx_.Push(i);
            AnimatorTrack track;
            if (Track(it.value()[i], track)) out.tracks.push_back(std::move(track));
            ctx_.Pop();
          }
        }
      } else if (key == "transitions") {
        Transitions(it.value(), out.transitions);
      } else {
        Fail("a state has no field '" + key + "' (fields: name, loop, length, tracks, transitions)");
      }
      ctx_.Pop();
    }
    // Tracks ending at 0.6 and 1.2 give a length of 1.2, and a state without tracks gets 0.
    // Calling back() on the keys is allowed because Track refuses a track that has none.
    if (!hasLength)
      for (const AnimatorTrack& t : out.tracks) out.length = std::max(out.length, t.keys.back().time);
  }

  bool Track(const nlohmann::json& j, AnimatorTrack& out) {
    if (!j.is_object()) return Fail("expected a track: {\"property\": ..., \"child\": ..., \"keys\": [...]}"), false;
    static const std::map<std::string, AnimatedProperty> kProperties{{"position", AnimatedProperty::Position},
                                                                     {"scale", AnimatedProperty::Scale},
                                                                     {"alpha", AnimatedProperty::Alpha},
                                                                     {"active", AnimatedProperty::Active}};
    bool good = true;
    // The property is read before the other fields, whatever their order in the JSON, because it
    // decides what form the key values take.
    ctx_.Push("property");
    auto p = j.contains("property") && j["property"].is_string() ? kProperties.find(j["property"].get<std::string>())
                                                                 : kProperties.end();
    if (p == kProperties.end()) {
      Fail("a track needs a \"property\": position, scale, alpha or active");
      good = false;
    } else {
      out.property = p->second;
    }
    ctx_.Pop();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "property" || key == "keys") continue;
      ctx_.Push(key);
      if (key == "child") {
        if (it.value().is_string()) out.child = it.value().get<std::string>();
        else Fail("expected the path of a child object"), good = false;
      } else {
        // An unknown field makes the load report failure but does not drop the track, unlike in a
        // transition, where it does.
        Fail("a track has no field '" + key + "' (fields: property, child, keys)");
      }
      ctx_.Pop();
    }
    // Checked after the loop, once "child" has had its chance to be read.
    if (good && out.property == AnimatedProperty::Active && out.child.empty()) {
      Fail("an active track needs the \"child\" it shows and hides");
      good = false;
    }
    ctx_.Push("keys");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
      Fail("a track needs \"keys\": an array of [time, value] or {\"time\": ..., \"value\": ...}");
      good = false;
    } else if (good) {
      const auto& keys = j["keys"];
      for (size_t i = 0; i < keys.size(); ++i) {
        ctx_.Push(i);
        AnimatorKey key;
        if (Key(keys[i], out.property, key)) {
          // Walk depends on this order. Equal times are allowed and make a jump: with [0.5, 0],
          // [0.5, 1] and a later key, time 0.5 still gives 0 and any time just after it starts
          // from 1.
          if (!out.keys.empty() && key.time < out.keys.back().time) {
            Fail("keys must be in time order");
            good = false;
          } else {
            out.keys.push_back(key);
          }
        } else {
          // One bad key rejects the whole track, since leaving it out would bend the motion
          // between its neighbours. The loop goes on so that the remaining keys are checked too.
          good = false;
        }
        ctx_.Pop();
      }
    }
    ctx_.Pop();
    return good && !out.keys.empty();
  }

  // Both spellings are reduced to two pointers into the JSON, so the checks below are written
  // once. The size test on the object form also rejects extra fields.
  bool Key(const nlohmann::json& j, AnimatedProperty property, AnimatorKey& out) {
    const nlohmann::json* time = nullptr;
    const nlohmann::json* value = nullptr;
    if (j.is_array() && j.size() == 2) {
      time = &j[0];
      value = &j[1];
    } else if (j.is_object() && j.size() == 2 && j.contains("time") && j.contains("value")) {
      time = &j["time"];
      value = &j["value"];
    } else {
      return Fail("expected a key: [time, value] or {\"time\": ..., \"value\": ...}"), false;
    }
    if (!Number(*time, out.time, true)) return false;
    switch (property) {
      case AnimatedProperty::Position:
        if (value->is_array() && value->size() >= 2 && value->size() <= 3 &&
            std::all_of(value->begin(), value->end(),
                        [](const nlohmann::json& v) { return JsonFloat(v).has_value(); })) {
          out.value = {*JsonFloat((*value)[0]), *JsonFloat((*value)[1]),
                       value->size() == 3 ? *JsonFloat((*value)[2]) : 0};
          return true;
        }
        return Fail("expected a position: [x, y] or [x, y, z]"), false;
      case AnimatedProperty::Scale:
        if (JsonFloat(*value)) {
          const float s = *JsonFloat(*value);
          // A single number scales z as well, so 1.08 becomes (1.08, 1.08, 1.08), whereas the pair
          // [1.08, 1.08] leaves z at 1.
          out.value = {s, s, s};
          return true;
        }
        if (value->is_array() && value->size() >= 2 && value->size() <= 3 &&
            std::all_of(value->begin(), value->end(),
                        [](const nlohmann::json& v) { return JsonFloat(v).has_value(); })) {
          out.value = {*JsonFloat((*value)[0]), *JsonFloat((*value)[1]),
                       value->size() == 3 ? *JsonFloat((*value)[2]) : 1};
          return true;
        }
        return Fail("expected a scale: a number, [x, y] or [x, y, z]"), false;
      case AnimatedProperty::Alpha:
        if (JsonFloat(*value)) return out.value = {*JsonFloat(*value), 0, 0}, true;
        return Fail("expected an alpha (a number, 0..1)"), false;
      case AnimatedProperty::Active:
        // Walk returns flag keys unblended, so x stays exactly 0 or 1 when sampled.
        if (value->is_boolean()) return out.value = {value->get<bool>() ? 1.0f : 0.0f, 0, 0}, true;
        return Fail("expected true or false"), false;
    }
    return false;
  }

  void Transitions(const nlohmann::json& j, std::vector<AnimatorTransition>& out) {
    if (!j.is_array()) return Fail("expected an array of transitions");
    for (size_t i = 0; i < j.size(); ++i) {
      ctx_.Push(i);
      AnimatorTransition t;
      // A faulty transition is left out while the others keep their authored order.
      if (Transition(j[i], t)) out.push_back(t);
      ctx_.Pop();
    }
  }

  bool Transition(const nlohmann::json& j, AnimatorTransition& out) {
    if (!j.is_object())
      return Fail("expected a transition: {\"to\": ..., \"trigger\" / \"integer\" + \"equals\" / \"atEnd\"}"), false;
    bool good = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const auto& v = it.value();
      ctx_.Push(key);
      if (key == "to") {
        out.to = StateIndex(v);
        // A kept transition therefore has a valid state index, and code that follows it need not
        // check for -1.
        good = good && out.to >= 0;
      } else if (key == "trigger" || key == "integer") {
        if (v.is_string() && !v.get<std::string>().empty())
          (key == "trigger" ? out.trigger : out.integer) = v.get<std::string>();
        else Fail("expected the name of a parameter"), good = false;
      } else if (key == "equals") {
        if (JsonInteger<int>(v)) out.equals = *JsonInteger<int>(v);
        else Fail("expected an integer"), good = false;
      } else if (key == "atEnd") {
        if (v.is_boolean()) out.atEnd = v.get<bool>();
        else Fail("expected true or false"), good = false;
      } else {
        Fail("a transition has no field '" + key + "' (fields: to, trigger, integer, equals, atEnd)");
        good = false;
      }
      ctx_.Pop();
    }
    // Tested apart from the loop: without a "to" field nothing there would have cleared good, and
    // the index would remain -1.
    if (!j.contains("to")) Fail("a transition needs the state it goes \"to\""), good = false;
    // An "integer" alone would silently compare with the default 0, and an "equals" alone would
    // have no parameter to compare.
    if (j.contains("equals") != j.contains("integer")) Fail("\"integer\" and \"equals\" go together"), good = false;
    // With no condition, "all conditions hold" would be true at once. An "atEnd" of false does not
    // count as one. Testing good first avoids a second message for a condition already reported as
    // faulty.
    if (good && out.trigger.empty() && out.integer.empty() && !out.atEnd)
      Fail("a transition needs a condition: \"trigger\", \"integer\" with \"equals\", or \"atEnd\""), good = false;
    return good;
  }

  LoadContext& ctx_;
  // State name to its position in "states", which is also its index in the finished controller.
  std::map<std::string, int> names_;
  bool ok_ = true;
};

}  // namespace

// Builds into a separate controller, so a description without usable "states" leaves the previous
// value alone. Other mistakes still replace it with whatever could be read, and the result is
// false: a false return does not mean that the output is unchanged.
bool FieldCodec<AnimatorController>::Read(const nlohmann::json& j, AnimatorController& out, LoadContext& ctx) {
  AnimatorController c;
  Reader reader(ctx);
  reader.Controller(j, c);
  if (!c.states.empty()) out = std::move(c);
  return reader.ok();
}

}  // namespace engine
