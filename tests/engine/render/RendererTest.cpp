/*
 * Checks what whole frames look like: where sprites land, what the screen is cleared to, what
 * covers what, and that UI comes last. Each test loads a scene from JSON, runs one frame and
 * compares sampled pixels with known colours. Overlap tests stack coloured squares on the origin,
 * so the colour in the middle tells which was drawn last. The UI test also records the draw calls
 * themselves through a small component that is a UIRoot as well.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIRoot.h"
#include "DrawnFrame.h"

namespace engine {
namespace {

using namespace render_test;
using testing_support::TestGame;

// Builds the JSON for an object with one square sprite. The extra text is spliced in after a comma
// as further SpriteRenderer fields, so it must hold at least one field and no trailing comma. No
// position is given, which is why squares made here overlap.
std::string Square(const std::string& name, const std::string& extra) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Square", )" +
         extra + "}]}";
}

TEST(RendererTest, SavedFrameShowsTheSpriteWhereTheCameraPutsIt) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(SceneWith(R"({"name": "Red", "position": [1, 2],
      "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Square", "color": "#ff0000"}]})"));
  g.Frames(1);
  // Goes through a saved PNG instead of reading the frame directly, so the file's size and content
  // are covered too.
  const std::string file = g.dataDir() + "/frame.png";
  ASSERT_TRUE(g.engine().backend().SaveScreenshot(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
  // (1, 2) is 96 px right of and 192 px above the middle; the sprite is one unit (96 px) wide.
  EXPECT_EQ(PixelAt(png, 366, 288), kRed);
  // Half the sprite is 48 px, so 40 px from its centre is still inside on both axes and 56 px is
  // outside.
  EXPECT_EQ(PixelAt(png, 366 + 40, 288 - 40), kRed);
  EXPECT_EQ(PixelAt(png, 366 + 56, 288), kBlack);
  EXPECT_EQ(PixelAt(png, 270, 480), kBlack);
  // IMG_Load hands the surface to the caller. The pixel checks above are EXPECTs, so a mismatch
  // still reaches this line.
  SDL_FreeSurface(png);
}

TEST(RendererTest, ClearsToTheCameraBackgroundOrDarkGreyWithoutOne) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(
      R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "backgroundColor": "#336699"}]}]})");
  g.Frames(1);
  EXPECT_EQ(PixelAt(Drawn(g), 10, 10), (Rgba{0x33, 0x66, 0x99, 255}));
  // The second load in the same game takes the camera away, so the old background colour must not
  // linger.
  g.LoadSceneJson(R"({"objects": []})");
  g.Frames(1);
  const Rgba grey = PixelAt(Drawn(g), 10, 10);
  // Equal channels make it grey; the bounds keep it dark but distinct from black, without fixing
  // the exact shade.
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  EXPECT_GT(grey.r, 0);
  EXPECT_LT(grey.r, 80);
}

// Which of two overlapping sprites ends on top.
TEST(RendererTest, LayerThenOrderThenCreationDecidesWhatIsOnTop) {
  // The layer outranks the order: Effects at -5 covers Foreground at 9, and Default covers
  // Background at 100. Within one layer the higher order wins, even for Red, which is created
  // first.
  const struct {
    const char* red;
    const char* blue;
    Rgba top;
  } cases[] = {
      {R"("sortingOrder": 1)", R"("sortingOrder": 0)", kRed},
      {R"("sortingOrder": -1)", R"("sortingOrder": 0)", kBlue},
      {R"("sortingOrder": 1)", R"("sortingLayer": "Foreground", "sortingOrder": 0)", kBlue},
      {R"("sortingLayer": "Effects", "sortingOrder": -5)", R"("sortingLayer": "Foreground", "sortingOrder": 9)", kRed},
      {R"("sortingLayer": "Default")", R"("sortingLayer": "Background", "sortingOrder": 100)", kRed},
      {R"("sortingOrder": 0)", R"("sortingOrder": 0)", kBlue},  // equal: the later one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.red) + " / " + c.blue);
    TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
    g.LoadSceneJson(SceneWith(Square("Red", std::string(R"("color": "#ff0000", )") + c.red) + ", " +
                              Square("Blue", std::string(R"("color": "#0000ff", )") + c.blue)));
    g.Frames(1);
    EXPECT_EQ(WorldPixel(g, 0, 0), c.top);
  }
}

TEST(RendererTest, HiddenDisabledAndDestroyedSpritesAreNotDrawn) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(SceneWith(R"({"name": "Off", "active": false, "position": [-1, 0],
        "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Square"}]},
      {"name": "Disabled", "position": [1, 0],
        "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Square", "enabled": false}]},
      {"name": "Doomed", "position": [0, 2], "components": [{"type": "SpriteRenderer", "sprite": "Art/Test/Square"}]})"));
  // Destroyed before the first frame, so the sprite must never show up.
  Destroy(g.Find("Doomed"));
  g.Frames(1);
  EXPECT_EQ(WorldPixel(g, -1, 0), kBlack);
  EXPECT_EQ(WorldPixel(g, 1, 0), kBlack);
  EXPECT_EQ(WorldPixel(g, 0, 2), kBlack);
  // Enabling it turns the same spot white, so the black read there before came from the disabled
  // flag and not from a wrong position.
  g.Find("Disabled")->GetComponent<SpriteRenderer>()->SetEnabled(true);
  g.Frames(1);
  EXPECT_EQ(WorldPixel(g, 1, 0), kWhite);
}

TEST(RendererTest, UnknownSortingLayerIsReportedAndDrawsOnDefault) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  g.LoadSceneJson(SceneWith(Square("Red", R"("color": "#ff0000", "sortingLayer": "Sky", "sortingOrder": 1)") + ", " +
                            Square("Blue", R"("color": "#0000ff")")));
  // The message must appear exactly once and point at the field. Red is object 1 because SceneWith
  // puts another object ahead of it.
  EXPECT_EQ(g.LogCount("test scene: /objects/1/components/0/sortingLayer: no sorting layer named 'Sky'"), 1);
  g.Frames(1);
  EXPECT_EQ(WorldPixel(g, 0, 0), kRed);  // Default, order 1: above Blue
}

// Stands in for a UI canvas: being a Component lets it live on a scene object, and being a UIRoot
// lets the renderer call DrawUI. Each call notes its order in a list shared by all the canvases.
class RecordingCanvas : public Component, public UIRoot {
 public:
  int order = 0;
  // Borrowed from the test and not checked for null, so it must be set before a frame is run.
  std::vector<int>* calls = nullptr;
  int sortingOrder() const override { return order; }
  void DrawUI(RenderContext& ctx) override {
    calls->push_back(order);
    // Covers the middle, where a world sprite is: UI comes after the world.
    const glm::vec2 corners[4] = {{260, 490}, {280, 490}, {280, 470}, {260, 470}};
    ctx.DrawPixelQuad(nullptr, corners, {0, 1, 0, 1});
  }
};

TEST(RendererTest, UIRootsDrawAfterTheWorldInTheirOrder) {
  TestGame g(1, 1.0f / 60.0f, true, render_test::kScreen);
  // Given a high layer and a large order on purpose: neither may lift a world sprite above the UI.
  g.LoadSceneJson(SceneWith(Square("Red", R"("color": "#ff0000", "sortingLayer": "Effects", "sortingOrder": 1000)")));
  std::vector<int> calls;
  for (int order : {5, -1, 3}) {
    auto* c = g.scene().CreateObject("Canvas")->AddComponent<RecordingCanvas>();
    c->order = order;
    c->calls = &calls;
  }
  g.Find("Canvas")->SetActive(false);  // the first one (order 5) is hidden
  g.Frames(1);
  // The hidden canvas must not be called at all, so 5 is missing from the list.
  EXPECT_EQ(calls, (std::vector<int>{-1, 3}));
  EXPECT_EQ(WorldPixel(g, 0, 0), (Rgba{0, 255, 0, 255}));
  // This point is about 29 px from the middle, outside the 20 px wide UI quad but inside the 96 px
  // square, so the world is still visible around the UI.
  EXPECT_EQ(WorldPixel(g, 0.3f, 0.3f), kRed);
}

}  // namespace
}  // namespace engine
