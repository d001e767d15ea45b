#pragma once
// Plays authored states of keyframed tracks on its object and children, moving between
// states on triggers, integer parameters and state ends (the description format is in
// AnimatorController.h). It steps in LateUpdate, after the game's Update, so what it
// animates is what is drawn; scaled time unless "updateMode" is "UnscaledTime".
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class SpriteRenderer;

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  AnimatorController controller;
  UpdateMode updateMode = UpdateMode::Normal;

  // A trigger stays set until a transition uses it (or it is reset).
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Jumps to a state from its start and shows its first pose now; false for no such state.
  bool Play(const std::string& state);
  bool IsInState(const std::string& state) const;
  // The current state's name (empty when there are no states).
  const std::string& currentState() const;
  // Seconds since the current state was entered.
  float stateTime() const { return time_; }

  // Advances by the given seconds: transitions first, then the pose (LateUpdate does this).
  void Step(float seconds);

  void Awake() override;
  void LateUpdate() override;

 private:
  void Enter(int state);
  bool Holds(const AnimatorTransition& t) const;
  bool TryTransitions(const std::vector<AnimatorTransition>& list, bool fromAnyState);
  void ApplyPose();
  // What a track animates, found once: its object, and the parts of it the track writes.
  struct TrackBinding {
    Ref<GameObject> target;
    GameObject* object = nullptr;  // the target as last found, trusted while the trees keep their shape
    bool bound = false;
    // The last sample: a state holding its end (or a still stretch) asks at the same time.
    bool sampled = false;
    bool leavable = false;  // a scale on a UI element that no other track of the state writes
    float sampledAt = 0;
    glm::vec3 value{0, 0, 0};
    TrackCursor cursor;  // where the last sample fell among the keys
    // The target's rect, group, graphics and sprite, until its components change.
    std::uint32_t partsVersion = 0;
    bool partsFound = false;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    SpriteRenderer* sprite = nullptr;
    std::vector<Graphic*> graphics;
  };
  TrackBinding* Bind(size_t state, size_t track);
  // Looks the parts up again when the target's components changed or one is being destroyed.
  static void FindParts(TrackBinding& b, GameObject& g);
  // Writes a track's value at the time to its target; true if that showed or hid something.
  bool PoseTrack(const AnimatorTrack& track, TrackBinding& binding, GameObject& g, float at);
  // After something was shown: whether the pose under way is still the one to make.
  bool StillPosing(int playing, const AnimatorTrack* tracks, const TrackBinding* kept) const;
  // Poses only the tracks the last whole pose listed as live (see Quiet).
  void PoseLive(float at);
  // Poses the tracks from `first` on; a pose of all of them is remembered for the next ones.
  void PoseFrom(size_t first, float at, bool known);
  void SizeBindings(size_t state);
  // Whether the track holds at this time and may be left alone until it moves again (the
  // time it holds over is then taken into the quiet stretch).
  bool LeaveAlone(const TrackBinding& b, float at);
  // The track's object, found again (and its parts) when what was kept may be stale.
  GameObject* Target(TrackBinding*& binding, size_t state, size_t track);
  // Keeps what a pose through every track found for the poses after it (see Quiet).
  void Remember(int playing, float at, bool known);

  int current_ = -1;
  float time_ = 0;
  LoopClock loop_;
  std::set<std::string> triggers_;
  std::map<std::string, int> integers_;
  std::set<std::string> reportedMissing_;
  std::vector<std::vector<TrackBinding>> bindings_;  // by state, then track
  // What the last whole pose found. While the state, its tracks, the trees' shape and every UI
  // element's place, turn and scale stay as they were, and the time stays within (quietFrom,
  // quietTo], a scale track held on a UI element has its value in place already: only the
  // tracks listed in `live` are posed.
  struct Quiet {
    int state = -1;
    std::uint64_t shape = 0;
    std::uint64_t ui = 0;
    const AnimatorState* states = nullptr;
    const AnimatorState* statesEnd = nullptr;
    const AnimatorTrack* tracks = nullptr;
    const AnimatorTrack* tracksEnd = nullptr;
    float quietFrom = 0;
    float quietTo = -1;
    bool anyLeft = false;  // some track is left alone
    // The state's and the any-state transitions, and whether each of them needs a trigger.
    const AnimatorTransition* transitions = nullptr;
    const AnimatorTransition* anyTransitions = nullptr;
    bool triggersOnly = false;
    std::vector<std::uint32_t> live;
  };
  Quiet quiet_;
  bool rebound_ = false;  // a track found its target since the tracks were last compared
};

template <>
struct EnumNames<Animator::UpdateMode> {
  static const std::vector<std::pair<std::string, Animator::UpdateMode>>& table();
};

}  // namespace engine
