/*
 * Feeds SdlBackend through SDL's own event queue and HeadlessBackend through its offscreen
 * surface, then checks the touches, frame times and pixels that come out. In the window tests an
 * event is pushed, PollEvents hands it to Input, and BeginFrame turns it into the touch a game
 * would read, so a check is only valid after that sequence. SDL measures y downwards from the top,
 * while touches are in output pixels measured upwards from the bottom.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlBackend.h"

namespace engine {
namespace {

// SDL's dummy video driver: a real window and software renderer with nothing on screen.
class SdlBackendTest : public ::testing::Test {
 protected:
  // The old driver name is kept first and the dummy one set before the backend is built, because
  // SDL reads the variable when its video part starts. Holding the backend in an optional is what
  // delays its construction until then.
  void SetUp() override {
    if (const char* v = std::getenv("SDL_VIDEODRIVER")) saved_ = v;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    log().SetEchoToStderr(false);
    backend_.emplace();
    ASSERT_TRUE(backend_->ok());
    // Pumping first brings waiting events into the queue, so that the flush removes them too. Left
    // there, they would mix with the events a test pushes.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
  void TearDown() override {
    // The backend goes first, while the dummy driver is still set. The variable is then put back,
    // or unset if it had no value before.
    backend_.reset();
    if (saved_) ::setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
  }

  // SDL copies the event into its queue, so passing a local one is fine. A result of 0 means an
  // event filter dropped it, and a negative one is an error; both fail here.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of the SDL_Event union, so the position has
    // to be written into the one that matches the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    Push(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, measured from the top left.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  // Polls, then shows touch 0 as the game's next frame sees it.
  Touch Frame() {
    // PollEvents returns false once a quit has been asked for, so this also checks that ordinary
    // input does not end the game.
    EXPECT_TRUE(backend_->PollEvents(input_));
    input_.BeginFrame();
    return input_.GetTouch(0);
  }

  // Stays empty when the variable was not set, which TearDown tells apart from a set one.
  std::optional<std::string> saved_;
  std::optional<SdlBackend> backend_;
  Input input_;
};

TEST_F(SdlBackendTest, OpensALandscapeWindowToDrawIn) {
  EXPECT_EQ(backend_->screenSize(), glm::ivec2(960, 540));
  EXPECT_TRUE(backend_->renderer());
  EXPECT_STREQ(SDL_GetWindowTitle(backend_->window()), "Blast Lab");
  EXPECT_TRUE(SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(backend_->wantsAudio());
  EXPECT_FALSE(backend_->headless());
}

TEST_F(SdlBackendTest, LeftMouseButtonIsTouchZeroFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Touch t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, glm::vec2(100, 340));
  Mouse(SDL_MOUSEMOTION, 110, 180);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, glm::vec2(110, 360));
  // The release brings its own position, with no motion event leading to it, and the touch must
  // end there: 540 - 170 = 370.
  Mouse(SDL_MOUSEBUTTONUP, 120, 170);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, glm::vec2(120, 370));
  // A release outside the window (the mouse is captured while held) is taken at the
  // nearest point inside it.
  Mouse(SDL_MOUSEBUTTONDOWN, 900, 500);
  Frame();
  Mouse(SDL_MOUSEMOTION, 1300, 700);
  // (1300, 700) is first held to the window's corner (960, 540), and turning y over gives 540 -
  // 540 = 0.
  EXPECT_EQ(Frame().position, glm::vec2(960, 0));
  Mouse(SDL_MOUSEBUTTONUP, -40, 300);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, glm::vec2(0, 240));
  // One more frame lets the ended touch go, so the count of 0 below speaks only of the clicks that
  // follow.
  Frame();
  // Other buttons, and clicks SDL made up from touches, are not presses.
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(SdlBackendTest, OnlyTheFirstFingerPlays) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger: ignored
  Touch t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Began);
  // 0.25 * 960 = 240 across, and (1 - 0.75) * 540 = 135 up.
  EXPECT_EQ(t.position, glm::vec2(240, 135));
  // The ignored finger moves and lifts. Neither may move or end the first finger's touch, which
  // therefore stays Stationary.
  Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_EQ(t.position, glm::vec2(240, 135));
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, glm::vec2(480, 270));
  Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, glm::vec2(480, 405));
  // With the first finger up, the next one to touch plays.
  Finger(SDL_FINGERDOWN, 9, 0, 1);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, glm::vec2(0, 0));
}

TEST_F(SdlBackendTest, QuitAndBackgroundEvents) {
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  Push(e);
  e.type = SDL_APP_DIDENTERBACKGROUND;
  Push(e);
  // Going to the background is not a reason to quit. Both events arrive in this one poll and are
  // reported as a single one, which taking it clears.
  EXPECT_TRUE(backend_->PollEvents(input_));
  EXPECT_TRUE(backend_->TakeBackgroundedEvent());
  EXPECT_FALSE(backend_->TakeBackgroundedEvent());
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(backend_->PollEvents(input_));
}

TEST_F(SdlBackendTest, FrameTimeIsMeasuredAndCapped) {
  // Starts the measurement: the next call returns the time since this one, and this result is of
  // no interest.
  backend_->FrameSeconds();
  SDL_Delay(20);
  const float measured = backend_->FrameSeconds();
  // A little less than the 20 ms delay, to leave room for the clock's coarseness.
  EXPECT_GE(measured, 0.015f);
  EXPECT_LE(measured, SdlBackend::kMaxFrameSeconds);
  // Longer than the cap, so a long pause reaches the game as one frame of exactly
  // kMaxFrameSeconds.
  SDL_Delay(150);
  EXPECT_FLOAT_EQ(backend_->FrameSeconds(), SdlBackend::kMaxFrameSeconds);
}

TEST_F(SdlBackendTest, ScreenshotSavesWhatWasDrawn) {
  SDL_Renderer* r = backend_->renderer();
  // Three different channel values, so that a picture saved with its channels swapped would fail.
  SDL_SetRenderDrawColor(r, 200, 20, 40, 255);
  SDL_RenderClear(r);
  // The process id keeps test runs going on at the same time from sharing a file.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("blastlab-shot-" + std::to_string(getpid()) + ".png")).string();
  // Taken before any Present, since SDL does not keep the drawn contents valid after one.
  ASSERT_TRUE(backend_->SaveScreenshot(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 960);
  EXPECT_EQ(png->h, 540);
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever format the
  // PNG was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  // Row 500, column 300. Rows are pitch bytes apart, which may be more than width * 4.
  const auto* p = static_cast<const Uint8*>(rgba->pixels) + 500 * rgba->pitch + 300 * 4;
  EXPECT_EQ(p[0], 200);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 40);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
}

// A high-density screen has more output pixels than window points.
TEST(SdlBackendMappingTest, WindowPointsScaleToOutputPixels) {
  // The point is held inside the window, scaled by output over window size, and its y turned over:
  // (100, 200) doubles to (200, 400), and 1920 - 400 = 1520. A window of size 0 can't be divided
  // by, so its point is taken unscaled: 960 - 10 = 950.
  const struct {
    glm::vec2 window;
    glm::ivec2 windowSize, output;
    glm::vec2 screen;
  } cases[] = {
      {{0, 0}, {540, 960}, {540, 960}, {0, 960}},          {{540, 960}, {540, 960}, {540, 960}, {540, 0}},
      {{100, 200}, {540, 960}, {1080, 1920}, {200, 1520}}, {{270, 480}, {270, 480}, {540, 960}, {540, 0}},
      {{10, 10}, {0, 0}, {540, 960}, {10, 950}},           // a window with no size yet
      {{-30, 400}, {540, 960}, {540, 960}, {0, 560}},      // left of the window: its left edge
      {{600, 1000}, {540, 960}, {1080, 1920}, {1080, 0}},  // past the bottom-right corner
  };
  for (const auto& c : cases) {
    const glm::vec2 s = SdlBackend::WindowToScreen(c.window, c.windowSize, c.output);
    EXPECT_EQ(s, c.screen) << c.window.x << "," << c.window.y;
  }
}

TEST(HeadlessBackendTest, DrawsOffscreenOnlyWhenAsked) {
  // Given only a frame length, the backend has no renderer or surface and can save nothing. Its
  // frame time is that fixed value rather than a measured one.
  HeadlessBackend quiet(0.02f);
  EXPECT_EQ(quiet.renderer(), nullptr);
  EXPECT_EQ(quiet.surface(), nullptr);
  EXPECT_FALSE(quiet.SaveScreenshot("/nonexistent/x.png"));
  EXPECT_FLOAT_EQ(quiet.FrameSeconds(), 0.02f);
  EXPECT_TRUE(quiet.headless());
  EXPECT_FALSE(quiet.wantsAudio());

  HeadlessBackend drawn(1.0f / 60.0f, {64, 32}, true);
  ASSERT_TRUE(drawn.renderer());
  EXPECT_EQ(drawn.screenSize(), glm::ivec2(64, 32));
  SDL_SetRenderDrawColor(drawn.renderer(), 10, 200, 30, 255);
  SDL_RenderClear(drawn.renderer());
  drawn.Present();
  SDL_Surface* s = drawn.surface();
  ASSERT_TRUE(s);
  const auto* p = static_cast<const Uint8*>(s->pixels) + 5 * s->pitch + 5 * 4;
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 200);
  EXPECT_EQ(p[2], 30);
  const std::string file =
      (std::filesystem::temp_directory_path() / ("blastlab-headless-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(drawn.SaveScreenshot(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 64);
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
  // The failure below is expected, so it is kept off stderr, and the old lines are cleared to make
  // the count its own.
  log().SetEchoToStderr(false);
  log().ClearLines();
  EXPECT_FALSE(drawn.SaveScreenshot("/nonexistent-dir/x.png"));
  EXPECT_EQ(log().Count("screenshot: cannot write /nonexistent-dir/x.png"), 1);
}

// A run that keeps one picture draws nothing until it asks, then the scene as it stands.
TEST(HeadlessBackendTest, DrawsOnlyTheFramesItIsAskedFor) {
  auto backend = std::make_unique<HeadlessBackend>(1.0f / 60.0f, glm::ivec2{64, 32}, true);
  // Taken before the backend is moved into the engine, which owns it from then on. The pointer may
  // be used only while the engine lives.
  HeadlessBackend* headless = backend.get();
  headless->SetDrawEveryFrame(false);
  EngineConfig config;
  Engine game(config, std::move(backend));
  game.LoadSceneJson(R"({"objects":[{"name":"Camera","components":[{"type":"Camera","backgroundColor":"#FF0000"}]}]})",
                     "red");
  game.RunFrames(5);
  // Reads the first byte of the top left pixel, its red part, anew at each call. It is 0 until the
  // camera's red background is drawn.
  const auto red = [&] { return static_cast<const Uint8*>(headless->surface()->pixels)[0]; };
  EXPECT_EQ(red(), 0) << "no frame was drawn";
  game.Redraw();
  EXPECT_EQ(red(), 255);
}

}  // namespace
}  // namespace engine
