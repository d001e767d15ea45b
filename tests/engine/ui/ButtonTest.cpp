/*
 * Taps buttons in a test scene and checks which operations their onClick bindings call on a
 * recording component. The scene is put together from JSON text: a test makes buttons with
 * ButtonAt, Load wraps them in a canvas and runs a frame, and Tap or Click sets them off. Other
 * tests read the image's tint as the button changes state, or count log lines for bindings with
 * mistakes. A ClickRecorder in the same scene holds the results, and Load fetches it anew for each
 * scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TestGame.h"

namespace {

// Records what buttons call on it.
class ClickRecorder : public engine::Behaviour {
 public:
  int total = 0;
  int pings = 0;
  std::string said;
  // Null until Pick runs. The recorder keeps the pointer but does not own the object.
  engine::GameObject* picked = nullptr;
  void Add(int n) { total += n; }
  void Ping() { ++pings; }
  void Say(const std::string& s) { said = s; }
  void Pick(engine::GameObject* g) { picked = g; }
};

// Makes the methods callable by name from a binding. The strings here are what "operation" in the
// JSON has to match; the four operations differ in argument: a number, none, a string and an
// object.
REGISTER_TYPE(ClickRecorder, engine::Behaviour) {
  t.op("Add", &ClickRecorder::Add);
  t.op("Ping", &ClickRecorder::Ping);
  t.op("Say", &ClickRecorder::Say);
  t.op("Pick", &ClickRecorder::Pick);
}

using engine::Button;
using testing_support::TestGame;

// World units per canvas unit. The camera's orthographicSize of 5 is half its height, so 10 world
// units span the 1080 units of the canvas. Changing the size in Scene means changing this too.
constexpr float kUnit = 10.0f / 1080;
const glm::vec2 kCentre{0, 0};

// Takes one or more child objects as JSON, separated by commas. The canvas has to stay the fourth
// object, since ButtonAuthoring expects /objects/3 in the logged path.
std::string Scene(const std::string& buttons) {
  return R"({"objects":[
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Receiver", "components": [{"type": "ClickRecorder"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         buttons + "]}]}";
}

// A 400 x 200 button at canvas point (x, 0) with one binding.
std::string ButtonAt(const std::string& name, int x, const std::string& binding, const std::string& extra = "") {
  // The binding text goes inside the onClick array, so it may hold several bindings separated by
  // commas. The extra text follows that array directly and has to begin with its own comma. Button
  // must remain the third component, because the logged path in ButtonAuthoring counts it as
  // components/2.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "anchoredPosition": [)" +
         std::to_string(x) + R"(, 0], "sizeDelta": [400, 200]},
      {"type": "Image"},
      {"type": "Button", "onClick": [)" +
         binding + "]" + extra + R"(}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Text", "text": "Go"}]}]})";
}

constexpr const char* kAddFive =
    R"({"target": "Receiver", "component": "ClickRecorder", "operation": "Add", "argument": 5})";

class ButtonTest : public ::testing::Test {
 protected:
  void Load(const std::string& buttons) {
    g.LoadSceneJson(Scene(buttons));
    g.Frames(1);
    recorder = g.Find("Receiver")->GetComponent<ClickRecorder>();
  }
  // Turns a canvas point into the world point that Press, Move and Release are given. With the
  // camera at the origin, canvas x -100 is -100 * 10 / 1080, about -0.93.
  static glm::vec2 At(float canvasX, float canvasY = 0) { return kCentre + glm::vec2(canvasX, canvasY) * kUnit; }
  // Touches are taken in during a frame, so the press and the release each get their own.
  // Different points for the two make a slide.
  void Tap(glm::vec2 down, glm::vec2 up) {
    g.Press(down);
    g.Frames(1);
    g.Release(up);
    g.Frames(1);
  }

  TestGame g;
  ClickRecorder* recorder = nullptr;
};

TEST_F(ButtonTest, TapCallsTheBoundOperationWithItsArgument) {
  Load(ButtonAt("Play", 0, kAddFive));
  Tap(At(-100), At(-100));
  EXPECT_EQ(recorder->total, 5);
  Tap(At(0, 0), At(0, 0));  // on the label: a child graphic of the button
  EXPECT_EQ(recorder->total, 10);
  EXPECT_EQ(g.LogCount("button"), 0);
}

TEST_F(ButtonTest, TouchMustBeginAndEndOnTheButton) {
  Load(ButtonAt("Play", 0, kAddFive));
  // The button reaches from -200 to 200, so -100 is on it and -300 is off it.
  Tap(At(-100), At(-300));  // slid off
  Tap(At(-300), At(-100));  // slid on
  EXPECT_EQ(recorder->total, 0);
  g.Press(At(-100));
  g.Frames(1);
  // A cancelled touch ends without a release. The finger was still on the button, yet this must
  // not count as a click.
  g.Cancel();
  g.Frames(2);
  EXPECT_EQ(recorder->total, 0);
}

TEST_F(ButtonTest, NonInteractableButtonCallsNothing) {
  // Two ways to be off: the button's own flag, and a group above that is not interactable while
  // the button's flag is untouched. The buttons cover -500..-100 and 100..500, so each tap meets
  // one of them.
  Load(ButtonAt("Off", -300, kAddFive, R"(, "interactable": false)") + "," +
       R"({"name": "Locked", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0]},
           {"type": "CanvasGroup", "interactable": false}],
         "children": [)" +
       ButtonAt("Inner", 0, kAddFive) + "]}");
  Tap(At(-300), At(-300));
  Tap(At(300), At(300));
  EXPECT_EQ(recorder->total, 0);
  // Calling Click directly obeys the same rule as a touch and reports the refusal by returning
  // false.
  EXPECT_FALSE(g.Find("Canvas/Off")->GetComponent<Button>()->Click());
  EXPECT_FALSE(g.Find("Canvas/Locked/Inner")->GetComponent<Button>()->Click());
  EXPECT_EQ(recorder->total, 0);

  g.Find("Canvas/Off")->GetComponent<Button>()->interactable = true;
  EXPECT_TRUE(g.Find("Canvas/Off")->GetComponent<Button>()->Click());
  EXPECT_EQ(recorder->total, 5);
}

TEST_F(ButtonTest, BindingArgumentsOfEveryKind) {
  // The bindings show the forms a target can take. Without "component", the operation is found
  // from the target object alone; "GameObject" addresses the object itself rather than one of its
  // components. An argument of {"object": path} arrives as a pointer to that object.
  Load(ButtonAt("B", 0, R"({"target": "Receiver", "operation": "Ping"},
      {"target": "Receiver", "component": "ClickRecorder", "operation": "Say", "argument": "¡Hola, niño!"},
      {"target": "Receiver", "operation": "Add", "argument": 2},
      {"target": "Receiver", "operation": "Pick", "argument": {"object": "Canvas/B/Label"}},
      {"target": "Canvas/B/Label", "component": "GameObject", "operation": "SetActive", "argument": false})"));
  ASSERT_TRUE(g.Find("Canvas/B")->GetComponent<Button>()->Click());
  EXPECT_EQ(recorder->pings, 1);
  EXPECT_EQ(recorder->said, "¡Hola, niño!");
  EXPECT_EQ(recorder->total, 2);
  // The label was switched off by the last binding, so it is reached through its parent's
  // transform.
  engine::GameObject* label = &g.Find("Canvas/B")->transform().Find("Label")->gameObject();
  EXPECT_EQ(recorder->picked, label);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_EQ(g.LogCount("button"), 0);
}

TEST_F(ButtonTest, CopiesCallIntoTheCopy) {
  Load(ButtonAt(
      "Card", 0,
      R"({"target": "Canvas/Card/Label", "component": "GameObject", "operation": "SetActive", "argument": false},
      {"target": "Receiver", "operation": "Add", "argument": 1})"));
  engine::GameObject* original = g.Find("Canvas/Card");
  // The label lies inside the copied tree and the receiver outside it. The binding to the label
  // must therefore point at the copy's own label, while the one to the receiver keeps its target.
  engine::GameObject* copy = engine::Instantiate(original, original->transform().parent());
  ASSERT_TRUE(copy->GetComponent<Button>()->Click());
  EXPECT_FALSE(copy->transform().Find("Label")->gameObject().activeSelf());
  EXPECT_TRUE(original->transform().Find("Label")->gameObject().activeSelf());
  EXPECT_EQ(recorder->total, 1) << "bindings to objects outside the copy stay";
}

TEST_F(ButtonTest, TintFollowsTheState) {
  Load(ButtonAt("Play", 0, kAddFive, R"(, "pressedColor": "#808080", "disabledColor": [1, 1, 1, 0.25])"));
  auto* image = g.Find("Canvas/Play")->GetComponent<engine::Image>();
  EXPECT_EQ(image->tint(), engine::Color::White());
  g.Press(At(0));
  g.Frames(1);
  // Hex 80 is 128, so the channel is 128 / 255, about 0.502.
  EXPECT_NEAR(image->tint().r, 128.0f / 255, 1e-4);
  g.Release(At(0));
  g.Frames(1);
  EXPECT_EQ(image->tint(), engine::Color::White());
  g.Find("Canvas/Play")->GetComponent<Button>()->interactable = false;
  g.Frames(1);
  EXPECT_FLOAT_EQ(image->tint().a, 0.25f);
  // The image itself is white, so with 1 passed in the drawn colour is the same as the tint.
  EXPECT_FLOAT_EQ(image->drawnColor(1).a, 0.25f);
}

// The tint is the state's colour whenever it is read (drawing reads it), through every way the
// state changes: a press, the button's own flag, a group above, the button switched off,
// switched on again, hidden, and destroyed while its picture stays.
TEST_F(ButtonTest, TheTintIsTheStateColourWheneverItIsRead) {
  Load(R"({"name": "Group", "components": [{"type": "CanvasGroup"}], "children": [)" +
       ButtonAt("Play", 0, kAddFive,
                R"(, "pressedColor": "#808080", "highlightedColor": "#c0c0c0", "disabledColor": [1, 1, 1, 0.25])") +
       "]}");
  engine::GameObject* object = g.Find("Canvas/Group/Play");
  auto* image = object->GetComponent<engine::Image>();
  auto* button = object->GetComponent<Button>();
  auto* group = g.Find("Canvas/Group")->GetComponent<engine::CanvasGroup>();
  const engine::Color white = engine::Color::White(), disabled{1, 1, 1, 0.25f};
  const engine::Color pressed{128.0f / 255, 128.0f / 255, 128.0f / 255, 1};
  const engine::Color highlighted{192.0f / 255, 192.0f / 255, 192.0f / 255, 1};
  // One change of state and the tint it must lead to. The text names the step when a check fails.
  struct Step {
    const char* what;
    std::function<void()> change;
    engine::Color tint;
    bool atOnce;  // seen before the next frame (touches are taken in a frame, the dead go at its end)
  };
  // The steps build on each other, so their order matters. The group stays switched off once its
  // step has run, and the flag turned off while the button is switched off is what makes "switched
  // on again" give the disabled colour. A new step has to fit the state left by the one before it.
  const Step steps[] = {
      {"as loaded", [] {}, white, true},
      {"pressed", [&] { g.Press(At(0)); }, pressed, false},
      {"slid off while held", [&] { g.Move(At(-300)); }, highlighted, false},
      {"released off it", [&] { g.Release(At(-300)); }, white, false},
      {"its flag off", [&] { button->interactable = false; }, disabled, true},
      {"its flag on", [&] { button->interactable = true; }, white, true},
      {"a group above not interactable", [&] { group->interactable = false; }, disabled, true},
      {"the group switched off", [&] { group->SetEnabled(false); }, white, true},
      {"the button switched off", [&] { button->SetEnabled(false); }, white, true},
      {"its flag off while switched off", [&] { button->interactable = false; }, white, true},
      {"switched on again", [&] { button->SetEnabled(true); }, disabled, true},
      {"hidden and shown",
       [&] {
         object->SetActive(false);
         object->SetActive(true);
       },
       disabled, true},
      {"destroyed, the picture stays", [&] { engine::Destroy(button); }, white, false},
  };
  for (const Step& step : steps) {
    step.change();
    // Read before a frame runs, which proves that the tint does not wait for an update. The steps
    // marked false need the frame first.
    if (step.atOnce) {
      EXPECT_EQ(image->tint(), step.tint) << step.what << ", at once";
    }
    g.Frames(1);
    EXPECT_EQ(image->tint(), step.tint) << step.what;
    EXPECT_EQ(image->drawnColor(1), step.tint) << step.what;
  }
}

// A binding with one mistake in it, and a piece of the text that has to be logged for it.
struct BadBinding {
  const char* name;
  const char* binding;
  const char* message;
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ButtonAuthoring : public ButtonTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(ButtonAuthoring, MistakesAreOneLineNamingThePlace) {
  // Nothing is clicked here: the mistake has to be reported without waiting for a tap.
  Load(ButtonAt("B", 0, GetParam().binding));
  EXPECT_EQ(g.LogCount(GetParam().message), 1);
  // The indexes count from zero: object 3 is the canvas, child 0 the button, component 2 its
  // Button after RectTransform and Image, and onClick/0 the first binding.
  EXPECT_EQ(g.LogCount("test scene: /objects/3/children/0/components/2/onClick/0"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, ButtonAuthoring,
    ::testing::Values(
        BadBinding{"UnknownType", R"({"target": "Receiver", "component": "Nope", "operation": "Add"})",
                   "unknown component type 'Nope'"},
        BadBinding{"UnknownOperation", R"({"target": "Receiver", "component": "ClickRecorder", "operation": "Fly"})",
                   "ClickRecorder has no operation 'Fly'"},
        BadBinding{"NoTarget", R"({"component": "ClickRecorder", "operation": "Add"})", "needs a \"target\""},
        BadBinding{"MissingObject", R"({"target": "Nowhere", "operation": "Add"})", "no object at path 'Nowhere'"},
        BadBinding{"BadArgument", R"({"target": "Receiver", "operation": "Add", "argument": [1]})", "expected null"},
        BadBinding{"SetActiveWithoutFlag",
                   R"({"target": "Receiver", "component": "GameObject", "operation": "SetActive"})",
                   "SetActive takes true or false"}),
    [](const ::testing::TestParamInfo<BadBinding>& param) { return std::string(param.param.name); });

TEST_F(ButtonTest, ClickTimeMistakesAreLoggedNotFatal) {
  // The label has no Add, and Say wants a string but gets 3. Each costs one log line, the third
  // binding still adds its 4, and Click returns true all the same.
  Load(ButtonAt("B", 0, R"({"target": "Canvas/B/Label", "operation": "Add", "argument": 1},
      {"target": "Receiver", "operation": "Say", "argument": 3},
      {"target": "Receiver", "operation": "Add", "argument": 4})"));
  ASSERT_TRUE(g.Find("Canvas/B")->GetComponent<Button>()->Click());
  EXPECT_EQ(g.LogCount("button 'B'"), 2);
  EXPECT_EQ(recorder->total, 4) << "the later bindings still run";
}

}  // namespace
