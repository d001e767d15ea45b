#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
void Animator::SetInteger(const std::string& name, int value) { integers_[name] = value; }

int Animator::GetInteger(const std::string& name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 && current_ < int(controller.states.size()) ? controller.states[size_t(current_)].name : none;
}

bool Animator::IsInState(const std::string& state) const { return current_ >= 0 && currentState() == state; }

void Animator::Enter(int state) {
  current_ = state;
  time_ = 0;
  loop_ = {};
}

bool Animator::Play(const std::string& state) {
  const int index = controller.Find(state);
  if (index < 0) {
    LogError("animator on '", gameObject().name(), "': no state named '", state, "'");
    return false;
  }
  Enter(index);
  ApplyPose();
  return true;
}

void Animator::Awake() {
  if (current_ < 0 && !controller.states.empty()) Enter(controller.defaultState);
}

void Animator::LateUpdate() {
  const Time& t = Engine::current().time();
  Step(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

bool Animator::Holds(const AnimatorTransition& t) const {
  if (!t.trigger.empty() && (triggers_.empty() || !triggers_.count(t.trigger))) return false;
  if (!t.integer.empty() && GetInteger(t.integer) != t.equals) return false;
  if (t.atEnd && time_ < controller.states[size_t(current_)].length) return false;
  return true;
}

bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list, bool fromAnyState) {
  for (const AnimatorTransition& t : list) {
    if (!t.trigger.empty() && triggers_.empty()) continue;  // the usual case: waiting for its trigger
    if (t.to < 0 || t.to >= int(controller.states.size())) continue;
    // Without a trigger, a transition from any state into the current one would restart it every frame.
    if (fromAnyState && t.to == current_ && t.trigger.empty()) continue;
    if (!Holds(t)) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(t.to);
    return true;
  }
  return false;
}

void Animator::Step(float seconds) {
  const std::vector<AnimatorState>& states = controller.states;
  // The state posed last time, with the same states, is still one of them.
  const bool same = quiet_.state >= 0 && quiet_.state == current_ && quiet_.states == states.data() &&
                    quiet_.statesEnd == states.data() + states.size();
  if (!same) {
    if (states.empty()) return;
    if (current_ < 0 || current_ >= int(states.size())) Enter(controller.defaultState);
  }
  if (std::isfinite(seconds) && seconds > 0) time_ += seconds;
  // One transition a step: a chain of them plays out over the following frames. Those that
  // all wait for a trigger pass at once while none is set.
  const std::vector<AnimatorTransition>& own = controller.states[size_t(current_)].transitions;
  const bool waiting = same && triggers_.empty() && quiet_.transitions == own.data() &&
                       quiet_.anyTransitions == controller.anyState.data() && quiet_.triggersOnly;
  if (!waiting && !(!controller.anyState.empty() && TryTransitions(controller.anyState, true)) && !own.empty())
    TryTransitions(own, false);
  ApplyPose();
}

Animator::TrackBinding* Animator::Bind(size_t state, size_t track) {
  // Tracks name their objects by child path; the path is followed once, not every frame.
  TrackBinding& b = bindings_[state][track];
  if (b.bound && b.target) return &b;
  const std::string& child = controller.states[state].tracks[track].child;
  GameObject* g = &gameObject();
  if (!child.empty()) {
    Transform* t = transform().Find(child);
    if (!t) {
      if (reportedMissing_.insert(child).second)
        LogError("animator on '", gameObject().name(), "': no child '", child, "'");
      return nullptr;
    }
    g = &t->gameObject();
  }
  b = TrackBinding{};
  b.target = g;
  b.bound = true;
  return &b;
}

void Animator::FindParts(TrackBinding& b, GameObject& g) {
  // While the version holds, the kept parts are still on the object (removing one counts),
  // so only then may they be asked whether they are being destroyed.
  if (b.partsFound && b.partsVersion == g.componentsVersion() && !(b.rect && b.rect->destroyPending()) &&
      !(b.group && b.group->destroyPending()) && !(b.sprite && b.sprite->destroyPending()))
    return;
  b.rect = g.GetComponent<RectTransform>();
  b.group = g.GetComponent<CanvasGroup>();
  b.sprite = g.GetComponent<SpriteRenderer>();
  b.graphics = g.GetComponents<Graphic>();
  b.partsVersion = g.componentsVersion();
  b.partsFound = true;
}

// Inlined into the step: a call for the look at what changed costs about what the look does.
[[gnu::always_inline]] inline void Animator::ApplyPose() {
  const std::vector<AnimatorState>& states = controller.states;
  const bool sameState =
      quiet_.state == current_ && quiet_.states == states.data() && quiet_.statesEnd == states.data() + states.size();
  if (!sameState && (current_ < 0 || current_ >= int(states.size()))) return;
  const AnimatorState& state = states[size_t(current_)];
  const float at = state.loop && state.length > 0 ? loop_.At(time_, state.length) : std::min(time_, state.length);
  // The state posed last time with the same tracks, and nothing made, destroyed or moved to
  // another parent since: the targets and parts found then are the ones to write to.
  const bool known = sameState && quiet_.tracks == state.tracks.data() &&
                     quiet_.tracksEnd == state.tracks.data() + state.tracks.size() &&
                     quiet_.shape == Transform::shapeVersion();
  // ...and, with no UI element placed, turned or scaled either, the scale tracks held on UI
  // elements have their values in place while the time stays where they all hold.
  if (known && (!quiet_.anyLeft || quiet_.ui == Transform::uiVersion()) && at > quiet_.quietFrom &&
      at <= quiet_.quietTo)
    PoseLive(at);
  else PoseFrom(0, at, known);
}

// Inlined into both walks: a call for each track costs about what a held track does.
[[gnu::always_inline]] inline bool Animator::PoseTrack(const AnimatorTrack& track, TrackBinding& binding, GameObject& g,
                                                       float at) {
  // Between two equal keys (a star waiting for its turn) the last sample still holds.
  if (!binding.sampled || (binding.sampledAt != at && !binding.cursor.Holds(at))) {
    binding.value = track.Sample(at, binding.cursor);
    binding.sampledAt = at;
    binding.sampled = true;
  }
  const glm::vec3 v = binding.value;
  switch (track.property) {
    // A pose held (a state's last key, a still track) writes nothing: setting the same
    // place again would lay the element out again every frame.
    case AnimatedProperty::Position:
      if (RectTransform* rt = binding.rect) {
        if (rt->anchoredPosition != glm::vec2(v.x, v.y) || g.transform().layoutDirty())
          rt->SetAnchoredPosition({v.x, v.y});
      } else if (g.transform().localPosition() != v) {
        g.transform().SetLocalPosition(v);
      }
      break;
    case AnimatedProperty::Scale:
      if (g.transform().localScale() != v) g.transform().SetLocalScale(v);
      break;
    case AnimatedProperty::Alpha:
      if (CanvasGroup* group = binding.group) {
        group->alpha = v.x;
      } else if (!binding.graphics.empty()) {
        for (Graphic* graphic : binding.graphics) graphic->color.a = v.x;
      } else if (SpriteRenderer* sprite = binding.sprite) {
        sprite->color.a = v.x;
      }
      break;
    case AnimatedProperty::Active: {
      const bool active = v.x >= 0.5f;
      if (g.activeSelf() != active) {
        g.SetActive(active);
        return true;
      }
      break;
    }
  }
  return false;
}

bool Animator::StillPosing(int playing, const AnimatorTrack* tracks, const TrackBinding* kept) const {
  return current_ == playing && controller.states.size() == bindings_.size() &&
         controller.states[size_t(playing)].tracks.data() == tracks && bindings_[size_t(playing)].data() == kept;
}

void Animator::PoseLive(float at) {
  const int playing = current_;
  const AnimatorTrack* const tracks = controller.states[size_t(playing)].tracks.data();
  TrackBinding* const kept = bindings_[size_t(playing)].data();
  std::uint32_t* const live = quiet_.live.data();
  const size_t count = quiet_.live.size();
  size_t stay = 0;    // a track that comes to hold leaves the list
  quiet_.state = -1;  // until this pose is through
  for (size_t j = 0; j < count; ++j) {
    const size_t i = live[j];
    TrackBinding* binding = kept + i;
    GameObject* g = binding->object;
    if (!g && !(g = Target(binding, size_t(playing), i))) {
      live[stay++] = std::uint32_t(i);
      continue;
    }
    if (PoseTrack(tracks[i], *binding, *g, at)) {
      // What was shown ran its own code: unless that changed this animator's states or
      // state, the rest of the tracks are posed the long way, and nothing is kept.
      if (StillPosing(playing, tracks, kept)) PoseFrom(i + 1, at, false);
      return;
    }
    if (!(binding->leavable && binding->cursor.Holds(at) && LeaveAlone(*binding, at))) live[stay++] = std::uint32_t(i);
  }
  if (stay != count) quiet_.live.erase(quiet_.live.begin() + std::ptrdiff_t(stay), quiet_.live.end());
  quiet_.state = playing;
  quiet_.ui = Transform::uiVersion();
}

void Animator::PoseFrom(size_t first, float at, bool known) {
  const int playing = current_;
  if (!known) SizeBindings(size_t(playing));
  const AnimatorTrack* const tracks = controller.states[size_t(playing)].tracks.data();
  const size_t count = controller.states[size_t(playing)].tracks.size();
  // Walked by pointer: the writes below could touch anything as far as the compiler knows,
  // and sizes asked again at every track cost more than the tracks themselves.
  TrackBinding* const kept = bindings_[size_t(playing)].data();
  const std::uint64_t shape = Transform::shapeVersion();
  bool keep = first == 0;  // a pose through every track: what it finds may be kept
  quiet_.state = -1;       // until this pose is through
  for (size_t i = first; i < count; ++i) {
    TrackBinding* binding = kept + i;
    GameObject* g = binding->object;
    if ((!known || !g) && !(g = Target(binding, size_t(playing), i))) continue;
    if (PoseTrack(tracks[i], *binding, *g, at)) {
      // What was shown ran its own code: if that changed this animator's states or state,
      // the rest of this pose is no longer the one to show; if it changed the trees, what
      // is kept is looked at again. It may have posed this animator meanwhile: nothing is
      // kept from this pose.
      if (!StillPosing(playing, tracks, kept)) return;
      if (Transform::shapeVersion() != shape) known = false;
      keep = false;
    }
  }
  if (keep && Transform::shapeVersion() == shape) Remember(playing, at, known);
  else quiet_.state = -1;
}

void Animator::SizeBindings(size_t state) {
  if (bindings_.size() != controller.states.size()) bindings_.assign(controller.states.size(), {});
  std::vector<TrackBinding>& bindings = bindings_[state];
  if (bindings.size() != controller.states[state].tracks.size())
    bindings.assign(controller.states[state].tracks.size(), {});
}

GameObject* Animator::Target(TrackBinding*& binding, size_t state, size_t track) {
  binding->object = nullptr;
  GameObject* g = binding->target.get();  // null until bound
  if (!g) {
    binding = Bind(state, track);
    g = binding ? binding->target.get() : nullptr;
    if (!g) return nullptr;
    rebound_ = true;
  }
  binding->object = g;
  const AnimatedProperty property = controller.states[state].tracks[track].property;
  if (property == AnimatedProperty::Position || property == AnimatedProperty::Alpha) FindParts(*binding, *g);
  return g;
}

void Animator::Remember(int playing, float at, bool known) {
  const AnimatorState& state = controller.states[size_t(playing)];
  const AnimatorTrack* const tracks = state.tracks.data();
  const size_t count = state.tracks.size();
  TrackBinding* const kept = bindings_[size_t(playing)].data();
  // The tracks the next poses may leave alone while they hold: a scale on a UI element, which
  // nobody can change without the UI's counter knowing, and which no other track here writes.
  if (!known || rebound_) {
    rebound_ = false;
    for (size_t i = 0; i < count; ++i) {
      TrackBinding& b = kept[i];
      b.leavable = tracks[i].property == AnimatedProperty::Scale && b.object && b.object->transform().inLayout();
      for (size_t j = 0; j < count && b.leavable; ++j)
        if (j != i && tracks[j].property == AnimatedProperty::Scale && kept[j].object == b.object) b.leavable = false;
    }
    quiet_.live.reserve(count);
  }
  constexpr float kEver = std::numeric_limits<float>::infinity();
  quiet_.quietFrom = -kEver;
  quiet_.quietTo = kEver;
  quiet_.anyLeft = false;
  quiet_.live.clear();
  for (size_t i = 0; i < count; ++i) {
    TrackBinding& b = kept[i];
    if (!LeaveAlone(b, at)) quiet_.live.push_back(std::uint32_t(i));
  }
  quiet_.state = playing;
  quiet_.shape = Transform::shapeVersion();
  quiet_.ui = Transform::uiVersion();
  quiet_.states = controller.states.data();
  quiet_.statesEnd = controller.states.data() + controller.states.size();
  quiet_.tracks = tracks;
  quiet_.tracksEnd = tracks + count;
  quiet_.transitions = state.transitions.data();
  quiet_.anyTransitions = controller.anyState.data();
  auto needsTrigger = [](const AnimatorTransition& t) { return !t.trigger.empty(); };
  quiet_.triggersOnly = std::all_of(state.transitions.begin(), state.transitions.end(), needsTrigger) &&
                        std::all_of(controller.anyState.begin(), controller.anyState.end(), needsTrigger);
}

bool Animator::LeaveAlone(const TrackBinding& b, float at) {
  if (!b.leavable || !b.sampled || !b.cursor.Holds(at)) return false;
  quiet_.quietFrom = std::max(quiet_.quietFrom, b.cursor.stillFrom);
  quiet_.quietTo = std::min(quiet_.quietTo, b.cursor.stillTo);
  quiet_.anyLeft = true;
  return true;
}

const std::vector<std::pair<std::string, Animator::UpdateMode>>& EnumNames<Animator::UpdateMode>::table() {
  static const std::vector<std::pair<std::string, Animator::UpdateMode>> names{
      {"Normal", Animator::UpdateMode::Normal}, {"UnscaledTime", Animator::UpdateMode::UnscaledTime}};
  return names;
}

REGISTER_TYPE(Animator, Component) {
  t.field("controller", &Animator::controller);
  t.field("updateMode", &Animator::updateMode);
  t.op("SetTrigger", &Animator::SetTrigger);
  t.op("ResetTrigger", &Animator::ResetTrigger);
  t.op("Play", &Animator::Play);
}

}  // namespace engine
