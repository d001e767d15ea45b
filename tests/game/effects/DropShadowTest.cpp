/*
 * Checks that the component creates a second sprite object at the scene root, copies the owner's
 * sprite, layer and scale to it, and places it again as the owner moves. One scene is used
 * throughout: the look is checked first, then the following, then what remains once the owner is
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/DropShadow.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

TEST(DropShadow, AShadowAtTheRootJustBehindThatFollowsItsOwner) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"Holder","position":[1,1,0],"children":[
    {"name":"Crate","position":[0.5,0,0],"rotation":30,"scale":[2,2,1],"components":[
      {"type":"SpriteRenderer","sprite":"Art/Play/Crate","sortingLayer":"Foreground","sortingOrder":4},
      {"type":"DropShadow","ShadowOffset":[0.2,-0.3],
       "ShadowMaterial":{"shader":"Default","colors":{"_Color":"#00000080"}}}]}]}]})");
  engine::GameObject* shadow = g.Find("Shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->transform().parent(), nullptr);
  auto* owner = g.Find("Holder/Crate")->GetComponent<engine::SpriteRenderer>();
  auto* r = shadow->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(r->sprite, owner->sprite);
  EXPECT_EQ(r->sortingLayer, owner->sortingLayer);
  // One below the owner's 4, which draws it behind the crate within the same layer.
  EXPECT_EQ(r->sortingOrder(), 3);
  EXPECT_NEAR(r->material.GetColor("_Color").a, 128.0f / 255, 1e-3);
  EXPECT_EQ(shadow->transform().localScale(), glm::vec3(2, 2, 1));

  g.Find("Holder/Crate")->transform().SetLocalPosition({-1, 2, 0});
  g.Find("Holder/Crate")->transform().SetLocalRotation(-15);
  g.Frames(1);
  // The offset is added to the owner's local position: -1 + 0.2 = -0.8 and 2 - 0.3 = 1.7. The
  // holder's (1, 1) does not enter, and the offset is neither turned by the -15 degrees nor scaled
  // by 2.
  EXPECT_NEAR(shadow->transform().localPosition().x, -0.8f, 1e-5);
  EXPECT_NEAR(shadow->transform().localPosition().y, 1.7f, 1e-5);
  EXPECT_EQ(shadow->transform().localRotation(), -15);

  engine::Destroy(g.Find("Holder"));
  g.Frames(2);
  EXPECT_NE(g.Find("Shadow"), nullptr);  // it stays where it was last placed
}

}  // namespace
