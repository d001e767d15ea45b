/*
 * Checks that a UI object instantiated at a world point under a canvas stays there, although its
 * template has an anchored position of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "support/TestGame.h"

namespace {

TEST(InstantiateUI, CopyPlacedAtAWorldPointStaysThere) {
  testing_support::TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":4}]},
    {"name":"Canvas","components":[{"type":"Canvas"}]},
    {"name":"Label","active":false,"components":[{"type":"RectTransform","anchoredPosition":[300,-200],
                                                   "sizeDelta":[200,100]}]}]})");
  // Label is the third root, taken by index because it is inactive. The two frames run after
  // activation would expose a layout that put the copy back at [300, -200].
  engine::GameObject* copy =
      engine::Instantiate(g.scene().roots()[2], glm::vec3(-1.0f, -0.5f, 0), 0.0f, &g.Find("Canvas")->transform());
  copy->SetActive(true);
  g.Frames(2);
  const glm::vec3 p = copy->GetComponent<engine::RectTransform>()->worldPosition();
  EXPECT_NEAR(p.x, -1.0f, 1e-4);
  EXPECT_NEAR(p.y, -0.5f, 1e-4);
}

}  // namespace
