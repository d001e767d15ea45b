/*
 * Checks when the engine calls the hooks of a component and when objects enter, leave or survive a
 * scene. Small behaviours record their calls in global or static lists; a test loads a JSON scene,
 * steps frames with TestGame and compares the recorded sequence. Those lists outlive a test, so
 * each test clears the ones it reads before the action it measures. Further tests cover the
 * answers of searches by type, the lists of components the engine keeps for each frame hook, and
 * changes made while such a list is being walked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestGame.h"

namespace {

// Shared by every HookRecorder in the process, so the order of the entries is the order of calls
// across objects. Nothing here empties it between tests; a test that reads it must do so.
std::vector<std::string> events;

// Writes "label:Hook" for each hook it receives, which lets one list show both the order of the
// hooks and the object they ran on.
class HookRecorder : public engine::Behaviour {
 public:
  std::string label = "r";
  void Awake() override { events.push_back(label + ":Awake"); }
  void OnEnable() override { events.push_back(label + ":OnEnable"); }
  void Start() override { events.push_back(label + ":Start"); }
  void FixedUpdate() override { events.push_back(label + ":FixedUpdate"); }
  void Update() override { events.push_back(label + ":Update"); }
  void LateUpdate() override { events.push_back(label + ":LateUpdate"); }
  void OnDisable() override { events.push_back(label + ":OnDisable"); }
  void OnDestroy() override { events.push_back(label + ":OnDestroy"); }
};

// Destroys its own object at creation when another one already lives, as a single
// surviving object does.
class Singleton : public engine::Behaviour {
 public:
  // Tells the tests which of several copies survived.
  int serial = 0;
  static inline engine::Ref<Singleton> live;
  void Awake() override {
    // A Ref turns false once its target is gone, so a Singleton left over from an earlier test or
    // scene does not count as a rival.
    if (live && live.get() != this) {
      // Destruction waits for the end of the frame, so this object still exists after the call.
      // The return keeps it from claiming live, which would push out the one that should stay.
      engine::Destroy(&gameObject());
      return;
    }
    live = this;
  }
};

REGISTER_TYPE(HookRecorder, engine::Behaviour) { t.field("label", &HookRecorder::label); }
REGISTER_TYPE(Singleton, engine::Behaviour) { t.field("serial", &Singleton::serial); }

using testing_support::TestGame;

TEST(Lifecycle, HooksRunInFrameOrder) {
  events.clear();
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"A","components":[{"type":"HookRecorder"}]}]})");
  // Loading alone runs Awake and OnEnable; Start waits for the first frame.
  EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  events.clear();
  g.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
  events.clear();
  // OnDisable runs inside this call, without waiting for a frame, and the hidden object then
  // receives nothing in the next one.
  g.Find("A")->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"r:OnDisable"}));
  events.clear();
  g.Frames(1);
  EXPECT_TRUE(events.empty());
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
  events.clear();
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"P","active":false,"children":[
      {"name":"C","components":[{"type":"HookRecorder","label":"c"}]}]}]})");
  EXPECT_TRUE(events.empty());
  engine::GameObject* p = g.scene().roots()[0];
  // C was never inactive itself, only hidden by its parent. Showing P runs C's postponed Awake at
  // once, followed by OnEnable.
  p->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
  events.clear();
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"A","components":[{"type":"HookRecorder"}]},{"name":"B"}]})");
  g.Frames(1);
  engine::GameObject* a = g.Find("A");
  // The Ref does not keep the object alive, it only tells whether it still exists. The plain
  // pointer must not be used once the next frame has run.
  engine::Ref<engine::GameObject> ref(a);
  events.clear();
  engine::Destroy(a);
  // Still there for the rest of the frame, though no longer found.
  EXPECT_TRUE(ref);
  EXPECT_EQ(g.Find("A"), nullptr);
  EXPECT_TRUE(events.empty());
  g.Frames(1);
  EXPECT_FALSE(ref);
  ASSERT_GE(events.size(), 2u);
  // Only the last two entries are fixed: OnDisable comes before OnDestroy, and nothing follows.
  // The test leaves open which updates the object still gets in its last frame.
  EXPECT_EQ(events[events.size() - 2], "r:OnDisable");
  EXPECT_EQ(events.back(), "r:OnDestroy");
  EXPECT_EQ(g.scene().objectCount(), 1u);
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildren) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"P","children":[{"name":"C","children":[{"name":"D"}]}]}]})");
  // Two levels below the destroyed object, so the check covers the whole subtree and not just
  // direct children.
  engine::Ref<engine::GameObject> d(g.Find("P/C/D"));
  ASSERT_TRUE(d);
  engine::Destroy(g.Find("P"));
  g.Frames(1);
  EXPECT_FALSE(d);
  EXPECT_EQ(g.scene().objectCount(), 0u);
}

TEST(Lifecycle, SearchNeverReturnsACopyThatDestroyedItselfAtCreation) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"First","components":[{"type":"Singleton","serial":1}]},
                                  {"name":"Second","components":[{"type":"Singleton","serial":2}]}]})");
  // No frame has run yet, so Second has asked for its destruction but has not been removed. The
  // search must leave it out all the same.
  auto found = engine::FindObjectsOfType<Singleton>();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->serial, 1);
  g.Frames(1);
  EXPECT_EQ(engine::FindObjectOfType<Singleton>()->serial, 1);
  EXPECT_EQ(g.scene().objectCount(), 1u);
}

TEST(Lifecycle, SurvivingObjectOutlivesSceneLoads) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Keep","components":[{"type":"Singleton","serial":7}]},{"name":"Gone"}]})");
  // Has to be set before the next load, which removes the objects that lack it, such as Gone.
  g.scene().Find("Keep")->dontDestroyOnLoad = true;
  g.LoadSceneJson(R"({"objects":[{"name":"Copy","components":[{"type":"Singleton","serial":8}]}]})");
  auto found = engine::FindObjectsOfType<Singleton>();
  ASSERT_EQ(found.size(), 1u);
  // Keep still lives when Copy awakes, so Copy destroys itself and serial 7 is the one left.
  EXPECT_EQ(found[0]->serial, 7);
  EXPECT_EQ(g.Find("Gone"), nullptr);
}

TEST(Lifecycle, DisabledComponentGetsNoUpdates) {
  events.clear();
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"A","components":[{"type":"HookRecorder","enabled":false}]}]})");
  g.Frames(2);
  // On an active object a disabled component still awakes, but it gets neither OnEnable nor Start,
  // and no updates.
  EXPECT_EQ(events, (std::vector<std::string>{"r:Awake"}));
  events.clear();
  g.Find("A")->GetComponent<HookRecorder>()->SetEnabled(true);
  g.Frames(1);
  // Enabling makes up for what was held back: OnEnable first, then Start ahead of the updates of
  // that frame.
  EXPECT_EQ(events.front(), "r:OnEnable");
  EXPECT_EQ(events[1], "r:Start");
}

}  // namespace

// Overrides no hook at all, which the test of the frame walks relies on; n tells the instances
// apart.
class Marker : public engine::Behaviour {
 public:
  int n = 0;
};
REGISTER_TYPE(Marker, engine::Behaviour) { t.field("n", &Marker::n); }

// Searches by type remember their answers; every change of the components is seen at once.
TEST(Lifecycle, SearchesSeeComponentsComeAndGo) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"A","components":[{"type":"Marker","n":1},{"type":"Marker","n":2}]},
                                  {"name":"B"}]})");
  engine::GameObject* a = g.Find("A");
  engine::GameObject* b = g.Find("B");
  // Asked before B has a Marker on purpose: a remembered "none" would come back as a stale answer
  // after AddComponent.
  EXPECT_EQ(b->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 2u);
  b->AddComponent<Marker>()->n = 3;
  ASSERT_TRUE(b->GetComponent<Marker>());
  EXPECT_EQ(b->GetComponent<Marker>()->n, 3);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 3u);

  // The first of A's is destroyed: the second answers, from this very frame on.
  EXPECT_EQ(a->GetComponent<Marker>()->n, 1);
  // Destroys the component only, not A. Searches skip it at once, while the entry in components()
  // is checked only after the frame has ended.
  engine::Destroy(a->GetComponent<Marker>());
  EXPECT_EQ(a->GetComponent<Marker>()->n, 2);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 2u);
  g.Frames(1);
  EXPECT_EQ(a->GetComponent<Marker>()->n, 2);
  EXPECT_EQ(a->components().size(), 1u);

  // An inactive object is found only when asked for; a destroyed one never.
  b->SetActive(false);
  // Left are A's second Marker, with n 2, and B's, with n 3, which is now hidden. The plain search
  // therefore finds one and the search with true finds two.
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
  engine::Destroy(b);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 1u);
  g.Frames(1);
  EXPECT_EQ(engine::FindObjectOfType<Marker>()->n, 2);

  // A survivor of a scene load is found in the next scene, beside that scene's own.
  a->dontDestroyOnLoad = true;
  g.LoadSceneJson(R"({"objects":[{"name":"C","components":[{"type":"Marker","n":4}]}]})");
  std::vector<int> ns;
  for (Marker* m : engine::FindObjectsOfType<Marker>()) ns.push_back(m->n);
  // The order counts as well: the survivor comes before the Marker of the newly loaded scene.
  EXPECT_EQ(ns, (std::vector<int>{2, 4}));
}

// One shown Marker runs the empty base hooks once; that tells for its type, so the hidden
// Markers leave the frame walks too, while a hidden type with hooks waits in them and runs
// once shown.
TEST(Lifecycle, HiddenComponentsOfATypeWithoutHooksLeaveTheFrameWalks) {
  events.clear();
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Shown","components":[{"type":"Marker"}]},
      {"name":"Hidden","active":false,"components":[{"type":"Marker"},{"type":"HookRecorder","label":"h"}]}]})");
  g.Frames(1);
  const engine::Scene& scene = g.scene();
  for (int hook :
       {engine::Component::kFixedUpdateHook, engine::Component::kUpdateHook, engine::Component::kLateUpdateHook}) {
    // hookList holds the components that the engine visits for this hook in a frame. The hidden
    // HookRecorder is expected in it, but neither of the Markers.
    const auto& list = scene.hookList(hook);
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const engine::Component* c) { return dynamic_cast<const Marker*>(c); }),
              0)
        << "hook " << hook;
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const engine::Component* c) { return dynamic_cast<const HookRecorder*>(c); }),
              1)
        << "hook " << hook;
  }
  // A Marker added later is not offered the hooks either.
  g.Find("Shown")->AddComponent<Marker>();
  // The single entry is the hidden HookRecorder; the new Marker was not entered even for one
  // frame.
  EXPECT_EQ(scene.hookList(engine::Component::kUpdateHook).size(), 1u);
  g.scene().roots()[1]->SetActive(true);
  // SetActive has just recorded h:Awake and h:OnEnable. Clearing them leaves only what the next
  // frame does, beginning with Start.
  events.clear();
  g.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"h:Start", "h:FixedUpdate", "h:Update", "h:LateUpdate"}));
}

namespace {

// Records its Update and, in the frame a test arms it for, acts once after recording.
class WalkActor : public engine::Behaviour {
 public:
  std::string label;
  // Labels in the order in which Update ran, over all actors. Being static, it carries over from
  // one case to the next unless it is cleared.
  static inline std::vector<std::string> calls;
  // Actions waiting to run, keyed by the label of the actor that will perform them.
  static inline std::map<std::string, std::function<void()>> armed;
  void Update() override {
    calls.push_back(label);
    auto it = armed.find(label);
    if (it == armed.end()) return;
    // Taken out of the map before it runs, so that it happens only once and the action is free to
    // arm another actor in the same map.
    const std::function<void()> act = std::move(it->second);
    armed.erase(it);
    act();
  }
};
REGISTER_TYPE(WalkActor, engine::Behaviour) { t.field("label", &WalkActor::label); }

}  // namespace

// What a behaviour does to the others in its Update counts for the rest of that very walk: one
// shown further on runs in it (if it has started before), one passed already waits for the next
// frame, and one hidden, disabled or destroyed further on is not called.
TEST(Lifecycle, ChangesMadeDuringAWalkCountFromTheNextPlaceOn) {
  struct Case {
    const char* what;
    std::vector<std::string> hiddenBefore;  // hidden after their first frame
    bool dHiddenFromTheStart;               // d never started
    std::string actor;
    std::function<void(std::map<std::string, engine::GameObject*>&)> act;
    // The expected calls in the frame in which the actor acts, and in the one after it.
    std::vector<std::string> frame, next;
  };
  using Objects = std::map<std::string, engine::GameObject*>;
  // Places in the walk follow the order a, b, c, d. When c shows b, the walk has already passed
  // b's place: that frame gives a, c, d and the next one a, b, c, d. A d that never started is
  // shown too late to start in the same frame, so it waits as well, although its place is still
  // ahead. A behaviour added to b goes to the end, so b2 runs after d from the next frame on.
  const std::vector<Case> cases = {
      {"nothing changes", {}, false, "a", [](Objects&) {}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"a shows b further on",
       {"b"},
       false,
       "a",
       [](Objects& o) { o["b"]->SetActive(true); },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"c shows b, passed already",
       {"b"},
       false,
       "c",
       [](Objects& o) { o["b"]->SetActive(true); },
       {"a", "c", "d"},
       {"a", "b", "c", "d"}},
      {"a hides c", {}, false, "a", [](Objects& o) { o["c"]->SetActive(false); }, {"a", "b", "d"}, {"a", "b", "d"}},
      {"a disables b",
       {},
       false,
       "a",
       [](Objects& o) { o["b"]->GetComponent<WalkActor>()->SetEnabled(false); },
       {"a", "c", "d"},
       {"a", "c", "d"}},
      {"a destroys c", {}, false, "a", [](Objects& o) { engine::Destroy(o["c"]); }, {"a", "b", "d"}, {"a", "b", "d"}},
      {"b hides itself",
       {},
       false,
       "b",
       [](Objects& o) { o["b"]->SetActive(false); },
       {"a", "b", "c", "d"},
       {"a", "c", "d"}},
      {"a shows d, which never started",
       {},
       true,
       "a",
       [](Objects& o) { o["d"]->SetActive(true); },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"a adds a behaviour to b",
       {},
       false,
       "a",
       [](Objects& o) { o["b"]->AddComponent<WalkActor>()->label = "b2"; },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d", "b2"}},
      {"a shows b, then b hides c",
       {"b"},
       false,
       "a",
       [](Objects& o) {
         o["b"]->SetActive(true);
         // Armed while a is being updated. The place of b is still ahead, so b finds the action in
         // this same walk and hides c before its turn comes.
         WalkActor::armed["b"] = [&o] { o["c"]->SetActive(false); };
       },
       {"a", "b", "d"},
       {"a", "b", "d"}},
      {"a hides b and c, then d shows b",
       {},
       false,
       "a",
       [](Objects& o) {
         o["b"]->SetActive(false);
         o["c"]->SetActive(false);
         // By the time d acts, the places of b and c have been passed, so b stays silent in this
         // frame and returns in the next. The frame gives a, d and the one after it a, b, d.
         WalkActor::armed["d"] = [&o] { o["b"]->SetActive(true); };
       },
       {"a", "d"},
       {"a", "b", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    g.LoadSceneJson(std::string(R"({"objects":[
        {"name":"a","components":[{"type":"WalkActor","label":"a"}]},
        {"name":"b","components":[{"type":"WalkActor","label":"b"}]},
        {"name":"c","components":[{"type":"WalkActor","label":"c"}]},
        {"name":"d","active":)") +
                    (c.dHiddenFromTheStart ? "false" : "true") +
                    R"(,"components":[{"type":"WalkActor","label":"d"}]}]})");
    Objects objects;
    // roots() includes inactive objects, so a d hidden from the start is found here too.
    for (engine::GameObject* root : g.scene().roots()) objects[root->name()] = root;
    // Starts everything that is active. Objects in hiddenBefore are hidden only after this frame,
    // so they have already started and can run in the very walk that shows them again.
    g.Frames(1);
    for (const std::string& name : c.hiddenBefore) objects[name]->SetActive(false);
    g.Frames(1);
    WalkActor::calls.clear();
    WalkActor::armed.clear();
    // Keeps references to the case and to objects, which both last until the end of this pass of
    // the loop.
    WalkActor::armed[c.actor] = [&] { c.act(objects); };
    g.Frames(1);
    EXPECT_EQ(WalkActor::calls, c.frame);
    WalkActor::calls.clear();
    // The action has been used up, so this frame shows only its lasting effect.
    g.Frames(1);
    EXPECT_EQ(WalkActor::calls, c.next);
    // An action left over would refer to the objects of this pass, which are about to go out of
    // scope.
    WalkActor::armed.clear();
  }
}
