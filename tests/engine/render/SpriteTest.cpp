/*
 * Checks what a sprite can tell about itself and how scene files hand sprites to their renderers.
 * The tests build a TestGame, then either load a small JSON scene and reach the sprite through
 * RendererOf, or ask Sprite for one directly. Log counts serve as a second result beside the
 * values, so a quiet load can be told from one that complained. The tests about drawn sprites
 * construct TestGame with three arguments and run a frame.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestGame.h"

namespace engine {
namespace {

using testing_support::TestGame;

// Gives null both for a missing object and for one without the component; a caller that
// dereferences the result at once relies on its scene having loaded.
SpriteRenderer* RendererOf(TestGame& g, const std::string& name) {
  GameObject* o = g.Find(name);
  return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

TEST(SpriteTest, LoadsItsSizeWithoutDrawing) {
  TestGame g;  // headless, nothing drawn
  g.LoadSceneJson(R"({"objects": [
    {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/RightHalf"}]},
    {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": {"path": "Art/Test/RightHalf", "pixelsPerUnit": 200}}]}]})");
  ASSERT_EQ(g.LogCount("test scene"), 0);
  const auto* a = RendererOf(g, "A");
  const auto* b = RendererOf(g, "B");
  ASSERT_TRUE(a && a->sprite && b && b->sprite);
  EXPECT_EQ(a->sprite->width(), 200);
  EXPECT_EQ(a->sprite->height(), 100);
  // RightHalf is 200 by 100 pixels, so 2.0 by 1.0 means 100 pixels per unit when the scene names
  // none. B asks for 200 per unit, and 200 / 200 gives 1.0.
  EXPECT_FLOAT_EQ(a->sprite->worldSize().x, 2.0f);
  EXPECT_FLOAT_EQ(a->sprite->worldSize().y, 1.0f);
  EXPECT_FLOAT_EQ(b->sprite->worldSize().x, 1.0f);
  EXPECT_NE(a->sprite, b->sprite);  // another density is another sprite
}

TEST(SpriteTest, IsLoadedOncePerEngine) {
  TestGame g;
  auto first = Sprite::Find("Art/Test/Square");
  auto again = Sprite::Find("Art/Test/Square");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, again);
}

TEST(SpriteTest, AlphaMaskListsTheOpaquePixels) {
  TestGame g;
  auto s = Sprite::Find("Art/Test/RightHalf");
  ASSERT_TRUE(s);
  const auto& opaque = s->opaquePixels();
  // Only columns 100 to 199 are opaque, over all 100 rows: 100 * 100 pixels, none with x below
  // 100.
  EXPECT_EQ(opaque.size(), 100u * 100u);
  for (const auto& p : opaque) ASSERT_GE(p.x, 100);
  EXPECT_EQ(s->AlphaAt(10, 50), 0);
  EXPECT_EQ(s->AlphaAt(150, 50), 255);
  // Valid columns are 0 to 199, so -1 and 200 are the nearest misses; outside the picture reads as
  // transparent.
  EXPECT_EQ(s->AlphaAt(-1, 0), 0);
  EXPECT_EQ(s->AlphaAt(200, 0), 0);
}

// A picture is decoded when first needed and, once drawn, lives in its texture only; its
// pixels come back from the file when asked for (shaped particles), and a sprite made in
// code keeps its own.
TEST(SpriteTest, DecodedPixelsAreFreedOnceUploaded) {
  TestGame g(1, 1.0f / 60.0f, true);
  g.LoadSceneJson(R"({"objects": [
    {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/RightHalf"}]}]})");
  auto s = RendererOf(g, "A")->sprite;
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->pixelsInMemory());
  EXPECT_EQ(s->height(), 100);
  g.Frames(1);
  EXPECT_FALSE(s->pixelsInMemory());
  EXPECT_EQ(s->width(), 200);
  EXPECT_EQ(s->AlphaAt(150, 50), 255);
  EXPECT_EQ(s->AlphaAt(10, 50), 0);
  EXPECT_EQ(s->opaquePixels().size(), 100u * 100u);
  // The dot has no file to be read again from, so its pixels must stay in memory even after its
  // texture exists.
  auto dot = Sprite::SoftDot(g.engine().resources());
  ASSERT_TRUE(dot->Texture(g.engine().renderer()->sdl()));
  EXPECT_TRUE(dot->pixelsInMemory());
  EXPECT_EQ(g.LogCount("sprite"), 0);
}

TEST(SpriteTest, SoftDotIsRoundAndFadesOut) {
  TestGame g;
  auto dot = Sprite::SoftDot(g.engine().resources());
  ASSERT_TRUE(dot);
  EXPECT_FLOAT_EQ(dot->worldSize().x, 1.0f);
  const int mid = dot->width() / 2;
  EXPECT_EQ(dot->AlphaAt(mid, mid), 255);
  EXPECT_EQ(dot->AlphaAt(0, 0), 0);
  // Both points lie on the middle column, the first halfway to the edge and the second almost at
  // it, so alpha has to fall on the way out.
  EXPECT_GT(dot->AlphaAt(mid, mid / 2), dot->AlphaAt(mid, 2));
}

// Authoring mistakes in a sprite field: one line naming the scene, the JSON path and the sprite.
TEST(SpriteTest, BadSpriteFieldsLogOneLineNamingTheirPlace) {
  const struct {
    const char* value;
    const char* mentions;
  } cases[] = {
      {R"("Art/Test/NoSuchArt")", "Art/Test/NoSuchArt"},
      {R"("../outside")", "../outside"},
      {R"("/etc/passwd")", "/etc/passwd"},
      {R"(42)", "resource path of a sprite"},
      {R"({"path": "Art/Test/Square", "pixelsPerUnit": 0})", "pixelsPerUnit"},
      {R"({"path": "Art/Test/Square", "pivot": [0, 0]})", "pivot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TestGame g;
    g.LoadSceneJson(
        std::string(R"({"objects": [{"name": "Bomb", "components": [{"type": "SpriteRenderer", "sprite": )") + c.value +
        "}]}]}");
    EXPECT_EQ(g.LogCount("test scene"), 1);
    // With the total above also at one, this is the same line, and no second complaint can hide
    // beside it.
    EXPECT_EQ(g.LogCount("test scene: /objects/0/components/0/sprite"), 1);
    EXPECT_EQ(g.LogCount(c.mentions), 1);
    const auto* r = RendererOf(g, "Bomb");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->sprite);
    g.Frames(2);  // a renderer without a sprite is harmless
  }
}

TEST(SpriteTest, OutlivesTheEngineThatDrewIt) {
  std::shared_ptr<Sprite> kept;
  {
    TestGame g(1, 1.0f / 60.0f, true);
    g.LoadSceneJson(
        R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Square"}]}]})");
    g.Frames(1);
    // Takes a share of the sprite out of the scope, so it lives on when the game is destroyed at
    // the brace.
    kept = RendererOf(g, "A")->sprite;
  }
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width(), 100);
  kept.reset();  // its texture went with the renderer; nothing is freed twice
}

}  // namespace
}  // namespace engine
