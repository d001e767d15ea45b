#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/TestGame.h"

namespace {

using engine::Camera;
using testing_support::TestGame;

// Two cameras, the tagged one under a rig, and a canvas that follows whichever is main.
constexpr const char* kScene = R"({"objects":[
  {"name": "Side Camera", "position": [-6, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3}]},
  {"name": "Rig", "children": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [2, 1, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]}]},
  {"name": "Holder", "children": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]}
]})";

// Every way the main camera can change, each followed by the camera main() must give and the
// canvas' place: the answer is kept between calls, so a change it misses shows here.
TEST(Camera, MainFollowsEveryChangeOfTheCameras) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Frames(1);
  engine::GameObject* mainObject = g.Find("Main Camera");
  Camera* tagged = mainObject->GetComponent<Camera>();
  Camera* side = g.Find("Side Camera")->GetComponent<Camera>();
  engine::GameObject* rig = g.Find("Rig");
  Camera* added = nullptr;
  engine::GameObject* copy = nullptr;
  struct Step {
    std::string what;
    std::function<void()> change;
    std::function<Camera*()> expected;
  };
  const Step steps[] = {
      {"as loaded", [] {}, [&] { return tagged; }},
      {"tagged camera switched off", [&] { tagged->SetEnabled(false); }, [&] { return side; }},
      {"switched on again", [&] { tagged->SetEnabled(true); }, [&] { return tagged; }},
      {"its rig hidden", [&] { rig->SetActive(false); }, [&] { return side; }},
      {"switched off while hidden", [&] { tagged->SetEnabled(false); }, [&] { return side; }},
      {"rig shown, camera still off", [&] { rig->SetActive(true); }, [&] { return side; }},
      {"switched on while shown", [&] { tagged->SetEnabled(true); }, [&] { return tagged; }},
      {"side camera hidden, tagged one stays", [&] { side->gameObject().SetActive(false); }, [&] { return tagged; }},
      {"a tagged copy made before the original",
       [&] {
         copy = engine::Instantiate(mainObject);
         copy->transform().SetSiblingIndex(0);
       },
       [&] {
         // The first tagged camera in the scene's order of cameras.
         Camera* first = nullptr;
         g.scene().ForEachObjectOfType<Camera>([&](Camera& c) {
           if (c.enabled() && c.gameObject().tag == "MainCamera") {
             first = &c;
             return false;
           }
           return true;
         });
         return first;
       }},
      {"the copy destroyed", [&] { engine::Destroy(copy); }, [&] { return tagged; }},
      {"the tagged camera destroyed, no other live", [&] { engine::Destroy(mainObject); }, [] { return nullptr; }},
      {"a camera added", [&] { added = g.scene().CreateObject("Added")->AddComponent<Camera>(); },
       [&] { return added; }},
      {"the side camera shown again, first in the scene", [&] { side->gameObject().SetActive(true); },
       [&] { return side; }},
      {"its component destroyed", [&] { engine::Destroy(side); }, [&] { return added; }},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(Camera::main(), step.expected()) << step.what;
    g.Frames(1);  // destroyed objects go at the end of the frame
    Camera* cam = Camera::main();
    EXPECT_EQ(cam, step.expected()) << step.what << ", a frame later";
    if (!cam) continue;
    // The canvas sits on the main camera's view.
    const glm::vec3 canvasAt = g.Find("Canvas")->transform().position();
    EXPECT_NEAR(canvasAt.x, cam->transform().position().x, 1e-5) << step.what;
    EXPECT_NEAR(g.Find("Canvas")->transform().lossyScale().y, cam->viewHeight() / 1080, 1e-7) << step.what;
  }
}

// The canvas is placed again when the camera or the canvas is carried by a parent, not only
// when either is moved itself.
TEST(Camera, CanvasFollowsWhatCarriesTheCameraAndItself) {
  TestGame g;
  g.LoadSceneJson(kScene);
  g.Frames(1);
  engine::Transform& canvas = g.Find("Canvas")->transform();
  engine::Transform& rig = g.Find("Rig")->transform();
  engine::Transform& holder = g.Find("Holder")->transform();
  struct Step {
    const char* what;
    std::function<void()> change;
    glm::vec2 at;  // where the canvas' centre must be: the camera's place
    float scale;   // its world scale: view height over 1080
  };
  const Step steps[] = {
      {"rig moved",
       [&] {
         rig.SetPosition({10, -3, 0});
       },
       {12, -2},
       10.0f / 1080},
      {"rig scaled (the view is the camera's own size)",
       [&] {
         rig.SetLocalScale({2, 2, 1});
       },
       {14, -1},
       10.0f / 1080},
      {"holder moved",
       [&] {
         holder.SetPosition({-50, 20, 0});
       },
       {14, -1},
       10.0f / 1080},
      {"holder scaled",
       [&] {
         holder.SetLocalScale({4, 4, 1});
       },
       {14, -1},
       10.0f / 1080},
      {"holder turned", [&] { holder.SetLocalRotation(30); }, {14, -1}, 10.0f / 1080},
      {"rig moved again",
       [&] {
         rig.SetPosition({0, 0, 0});
       },
       {4, 2},
       10.0f / 1080},
  };
  for (const Step& step : steps) {
    step.change();
    g.Frames(1);
    EXPECT_NEAR(canvas.position().x, step.at.x, 1e-4) << step.what;
    EXPECT_NEAR(canvas.position().y, step.at.y, 1e-4) << step.what;
    EXPECT_NEAR(canvas.lossyScale().x, step.scale, 1e-7) << step.what;
    EXPECT_NEAR(canvas.rotation(), 0, 1e-4) << step.what;
  }
}

}  // namespace
