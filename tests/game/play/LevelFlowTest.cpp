/*
 * Follows a normal play session through its scene changes and through what it sets up at the
 * start: backdrop, camera zoom and instructions overlay. Flow writes the stored level and mode,
 * loads a scene built from JSON text and runs one frame, so each test begins with a session that
 * has already been created. Scene changes are either asked for through ShowTransitionTo, which
 * starts the covering animation and loads about 0.6 s later, or called directly to skip that
 * delay. Results are read from the engine's scene name, the store and the log.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/StoreKeys.h"
#include "game/effects/CameraZoom.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "support/TestGame.h"

namespace {

using game::GameManager;
using testing_support::TestGame;
namespace keys = game::keys;

// The play rig with the model object (unless `model` is false), in editor mode, a level of
// two bombs with the given LevelData fields, and extra session fields.
std::string FlowScene(const std::string& levelFields = "", const std::string& sessionFields = "", bool model = true) {
  // Both extra texts are pasted behind an existing field, so a caller's text has to start with a
  // comma, as in ,"cameraZoom":6.
  return std::string(R"({"objects":[)") + (model ? R"({"template":"Templates/ModelData"},)" : "") +
         R"({"template":"Templates/Play/PlayScene","set":[{"object":"GameManager","type":"GameManager",
            "fields":{"editorMode":true)" +
         sessionFields + R"(}}]},
          {"name":"Level","components":[{"type":"LevelData","bombs":2)" +
         levelFields + R"(}]},
          {"name":"T1","components":[{"type":"PointsCounter"}]}]})";
}

struct Flow {
  TestGame g;
  GameManager* manager = nullptr;
  explicit Flow(int level = -1, const std::string& mode = "normal", const std::string& levelFields = "",
                const std::string& sessionFields = "", bool model = true) {
    // The keys are written after the game exists and before the scene loads, because the session
    // reads them while it is being created. A negative level leaves the key unset, which is a case
    // of its own.
    if (level >= 0) keys::Level.Write(level);
    keys::Mode.Write(mode);
    g.LoadSceneJson(FlowScene(levelFields, sessionFields, model));
    g.Frames(1);
    manager = engine::FindObjectOfType<GameManager>();
  }
  const std::string& scene() { return g.engine().sceneName(); }
  engine::Animator* transition() { return manager->transition->GetComponent<engine::Animator>(); }
};

TEST(LevelFlow, NextLevelAfterTheTransition) {
  struct Case {
    int level;
    const char* mode;
    const char* scene;  // the scene that loads, or one asked for that is not built yet
    bool built;
    int after;
  };
  // Normal level 48 and rescue level 16 are the last of their modes: next leads to the main menu
  // and the stored level stays put. Elsewhere it goes up by one, so 7 becomes 8.
  for (const Case& c : {Case{7, "normal", "Game", true, 8}, Case{48, "normal", "MainMenu", true, 48},
                        Case{0, "normal", "Game", true, 1}, Case{3, "rescue", "GameRescue", true, 4},
                        Case{16, "rescue", "MainMenu", true, 16}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.mode);
    Flow f(c.level, c.mode);
    // Any value but 1 would do here; it makes the reset to 1 visible, which also happens on the
    // way to the main menu.
    keys::Tries.Write(4);
    f.manager->ShowTransitionTo("nextLevel");
    f.g.Frames(1);
    EXPECT_EQ(f.transition()->currentState(), "Launch");
    f.g.Seconds(0.5);
    EXPECT_EQ(f.scene(), "test scene");  // still covering
    EXPECT_EQ(keys::Level.Read(), c.level);
    // The checks at 0.5 and 0.65 s enclose the delayed load. The level must not change before it,
    // or a session still on screen would already count as the next level.
    f.g.Seconds(0.15);
    EXPECT_EQ(keys::Level.Read(), c.after);
    EXPECT_EQ(keys::Tries.Read(), 1);
    EXPECT_EQ(f.scene(), c.built ? c.scene : "test scene");
    if (!c.built) {
      EXPECT_EQ(f.g.LogCount("scene '" + std::string(c.scene) + "' is not part of the game"), 1);
    }
  }
}

TEST(LevelFlow, RestartCountsTheTryAndReloadsTheModesScene) {
  Flow f(5);
  f.manager->ShowTransitionTo("restart");
  f.g.Seconds(0.55);
  EXPECT_EQ(f.scene(), "test scene");
  f.g.Seconds(0.1);
  EXPECT_EQ(f.scene(), "Game");
  EXPECT_EQ(keys::Level.Read(), 5);
  // No try count was written beforehand, so the first attempt counts as 1 and a single restart
  // makes it 2.
  EXPECT_EQ(keys::Tries.Read(), 2);
}

TEST(LevelFlow, QuitGoesToTheMainMenuAfterTheTransition) {
  Flow f(3);
  // Clicking the real HUD button also tests its wiring in the scene, not just the session's
  // method.
  f.g.Find("PlayScene/Canvas/HUD/Menu")->GetComponent<engine::Button>()->Click();
  f.g.Seconds(0.5);
  EXPECT_EQ(f.scene(), "test scene");  // still covering
  f.g.Seconds(0.15);
  // The session is gone with its scene: the main menu shows.
  EXPECT_EQ(f.scene(), "MainMenu");
  EXPECT_EQ(keys::Level.Read(), 3);
}

TEST(LevelFlow, AnyOtherTargetOnlyPlaysTheTransition) {
  Flow f(3);
  f.manager->ShowTransitionTo("settings");
  // Read straight after the call, before a frame can run anything: an unknown target must not
  // leave a delayed load in the queue.
  EXPECT_EQ(f.g.engine().scheduler().pendingInvocations(), 0u);
  f.g.Frames(1);
  EXPECT_EQ(f.transition()->currentState(), "Launch");
  f.g.Seconds(1);
  EXPECT_EQ(f.scene(), "test scene");
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
}

TEST(LevelFlow, ModesWithoutASceneAndAGameWithoutModelStay) {
  {
    // Each case has its own block so that one game is torn down before the next is created.
    Flow f(4, "sandbox");
    f.manager->RestartLevel();
    f.g.Frames(1);
    EXPECT_EQ(f.scene(), "test scene");
    // The ad type is set even though no scene change follows; the same holds for "level" in the
    // case without a model.
    EXPECT_EQ(f.manager->adType, "restart");
    EXPECT_EQ(f.g.LogCount("mode 'sandbox' has no scene"), 1);
  }
  {
    // "skins" is in the game-mode table with no levels: its next is the main menu.
    Flow f(4, "skins");
    f.manager->LoadNextLevel();
    f.g.Frames(1);
    EXPECT_EQ(keys::Level.Read(), 4);
    EXPECT_EQ(f.scene(), "MainMenu");
  }
  {
    Flow f(4, "normal", "", "", false);
    f.manager->LoadNextLevel();
    f.g.Frames(1);
    EXPECT_EQ(f.scene(), "test scene");
    EXPECT_EQ(keys::Level.Read(), 4);
    EXPECT_EQ(f.manager->adType, "level");
  }
}

TEST(LevelFlow, TheBackgroundOfTheWorldLiesBehindTheBackdrop) {
  struct Case {
    int level;  // -1: none stored
    const char* mode;
    const char* path;
  };
  // Levels 16 and 17 lie on either side of a world border: (16 - 1) / 16 + 1 gives world 1 and (17
  // - 1) / 16 + 1 gives world 2. With no level stored, the first world's backdrop is used.
  for (const Case& c : {Case{16, "normal", "Backgrounds/normal_1"}, Case{17, "normal", "Backgrounds/normal_2"},
                        Case{-1, "normal", "Backgrounds/normal_1"}, Case{12, "rescue", "Backgrounds/rescue_1"},
                        Case{1, "oneshot", "Backgrounds/oneshot_1"}}) {
    SCOPED_TRACE(c.path);
    Flow f(c.level, c.mode);
    EXPECT_EQ(f.g.LogCount(c.path), 1);
    engine::Transform& backdrop = f.manager->background->transform();
    ASSERT_GE(backdrop.childCount(), 1);
    // Adding 12 skips "Backgrounds/", so "Backgrounds/normal_1" is compared as "Background
    // normal_1".
    EXPECT_EQ(backdrop.GetChild(0)->gameObject().name(), std::string("Background ") + (c.path + 12));
    EXPECT_EQ(f.manager->bombs->numNormal, 2);
  }
}

TEST(LevelFlow, AMissingBackgroundStopsTheCreation) {
  Flow f(40, "oneshot");
  EXPECT_EQ(f.g.LogCount("no background template Backgrounds/oneshot_3"), 1);
  // The backdrop comes before the level and the bombs, so when its template is missing neither of
  // them is set up.
  EXPECT_EQ(f.manager->level, nullptr);
  EXPECT_EQ(f.manager->bombs->transform().childCount(), 0);
}

TEST(LevelFlow, TheLevelsZoomGoesToTheCameraAndTheStore) {
  Flow f(2, "normal", R"(,"cameraZoom":6)");
  auto* zoom = engine::Camera::main()->GetComponent<game::CameraZoom>();
  EXPECT_EQ(zoom->zoomTarget, 6);
  EXPECT_TRUE(zoom->isEnableZoom);
  EXPECT_EQ(f.g.engine().store().GetFloat("CameraZoom", 0), 6.0f);
  // The target is set at once, but the camera eases towards it, so its size is compared only after
  // two seconds and with a tolerance.
  f.g.Seconds(2);
  EXPECT_NEAR(engine::Camera::main()->orthographicSize, 6, 0.05);
}

TEST(LevelFlow, InstructionsSlideInAndFlyAwayAtTheFirstBlast) {
  Flow f(1, "normal", "", R"(,"instructionsTemplate":"Templates/UI/InstructionsNormal")");
  ASSERT_TRUE(f.manager->_Instructions);
  // This reference and the two pointers below belong to the overlay, so they may be read only
  // while _Instructions still holds it.
  engine::GameObject& overlay = *f.manager->_Instructions;
  EXPECT_EQ(overlay.transform().parent(), &f.g.Find("PlayScene/Canvas")->transform());
  auto* text = overlay.GetComponentInChildren<engine::Text>();
  auto* rect = overlay.GetComponent<engine::RectTransform>();
  EXPECT_LT(text->color.a, 0.1f);
  f.g.Seconds(0.35);
  EXPECT_FLOAT_EQ(text->color.a, 1);
  f.g.Seconds(0.4);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, GameManager::kInstructionsShownY);

  f.manager->BombEvent();
  f.g.Seconds(0.3);
  // At 0.6 s after the first blast the overlay is still there and partly faded; it is gone by 0.8
  // s after the second.
  f.manager->BombEvent();  // a second blast on the way starts the same tweens again
  f.g.Seconds(0.3);
  ASSERT_TRUE(f.manager->_Instructions);
  EXPECT_LT(text->color.a, 1);
  EXPECT_LT(overlay.GetComponent<engine::CanvasGroup>()->alpha, 1);
  f.g.Seconds(0.5);
  EXPECT_FALSE(f.manager->_Instructions);
}

TEST(LevelFlow, NoOverlayTemplateShowsNone) {
  Flow f(1);
  EXPECT_FALSE(f.manager->_Instructions);
  // A blast must cope with an overlay that was never created.
  f.manager->BombEvent();
  f.g.Frames(2);
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
}

}  // namespace
