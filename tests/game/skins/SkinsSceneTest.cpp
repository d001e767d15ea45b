/*
 * Plays the menu and skins scenes through touches at world points and checks what follows in the
 * stored keys, the panels, the sent events and the fade. Screen writes the stored values before it
 * loads a scene, so the scene comes up with that progress in place. Taps then find their targets
 * by path, and the tests run frames or seconds by hand, since the game moves on only when told to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blast/LabelIndicator.h"
#include "game/data/StoreKeys.h"
#include "game/menus/MenuManager.h"
#include "game/services/Analytics.h"
#include "game/skins/HandlerSkinsPanel.h"
#include "support/TestGame.h"

namespace {

using game::MenuManager;
using testing_support::TestGame;
namespace keys = game::keys;

// The real menu or skins screen, tapped like a player would.
struct Screen {
  TestGame g;
  // g is built before this body runs, so the writes happen with its engine alive and ahead of
  // LoadScene. progress may be null and, being a plain function pointer, takes only lambdas
  // without captures.
  Screen(const std::string& scene, void (*progress)()) {
    game::Analytics::ClearSent();
    keys::TutorialNormal.Write(1);
    if (progress) progress();
    EXPECT_TRUE(g.LoadScene(scene));
    g.Frames(1);
  }
  void TapAt(glm::vec2 at) {
    g.Press(at);
    g.Frames(2);
    g.Release(at);
    g.Frames(2);
  }
  void Tap(engine::GameObject* target) {
    // An ASSERT returns from Tap alone, so a missing or hidden target fails the test while its
    // later steps still run.
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy()) << target->name();
    // The middle of the element, wherever its pivot is (a row lays its buttons out from their left edge).
    glm::vec3 at = target->transform().position();
    if (auto* rect = target->GetComponent<engine::RectTransform>())
      if (const engine::Canvas* canvas = rect->canvas()) {
        // Moves from the pivot to the centre: with pivot (0, 0.5), size 200 x 100 and scale 2 the
        // offset is (0.5, 0) x (200, 100) x 2 = (200, 0).
        const glm::vec2 off = (glm::vec2(0.5f) - rect->pivot) * rect->size() * canvas->scaleFactor();
        at = rect->worldPosition() + glm::vec3(off, 0);
      }
    TapAt({at.x, at.y});
  }
  void Tap(const std::string& path) { Tap(g.FindAny(path)); }
  bool Open(const std::string& path) { return MenuManager::IsOpen(g.FindAny(path)); }
  // False for a missing object as well as for a hidden one.
  bool Shown(const std::string& path) { return g.FindAny(path) && g.FindAny(path)->activeInHierarchy(); }
  int Sent(const std::string& event) {
    int n = 0;
    for (const auto& e : game::Analytics::Sent()) n += e.name == event;
    return n;
  }
  int Words() { return int(engine::FindObjectsOfType<game::LabelIndicator>().size()); }
};

TEST(SkinsScene, OpensOnTheSkinsPanelWhereTheScreenBlastsAndGoesBackToTheMainPanel) {
  Screen s("Skins", [] { keys::Money.Write(260); });
  s.g.Seconds(0.7);
  EXPECT_TRUE(s.Open("Canvas/Skins"));
  EXPECT_FALSE(s.Open("Canvas/Main"));
  EXPECT_TRUE(s.Shown("Canvas/Skins/Gatcha"));  // first shown on the gacha page
  s.Tap("Canvas/Skins/Tabs/SkinsTab");
  EXPECT_FALSE(s.Shown("Canvas/Skins/Gatcha"));
  // A touch off the panel's buttons tries the selected skin.
  s.TapAt({3.5f, 0.5f});
  EXPECT_EQ(s.Words(), 1);
  // Buying with a tap, the money label follows.
  s.Tap("Canvas/Skins/List/Explosion2");
  EXPECT_TRUE(s.Shown("Canvas/Skins/Buy"));
  EXPECT_EQ(s.g.FindAny("Canvas/Skins/Buy/Price")->GetComponent<engine::Text>()->text(), "$250");
  // 260 less the price of 250 leaves the 10 expected in the label below.
  s.Tap("Canvas/Skins/Buy");
  EXPECT_EQ(keys::Explosion.Read(), "Explosion2");
  EXPECT_EQ(s.g.FindAny("Canvas/TopBar/MoneyPill/Money")->GetComponent<engine::Text>()->text(), "$ 10");
  EXPECT_TRUE(s.Shown("Canvas/Skins/Equipped"));

  s.Tap("Canvas/Skins/Header/Back");
  s.g.Seconds(0.5);
  EXPECT_TRUE(s.Open("Canvas/Main"));
  EXPECT_FALSE(s.Shown("Canvas/Skins"));
  EXPECT_FALSE(s.Shown("SkinsBg"));
  // On the main panel a touch is not a blast.
  s.g.Seconds(2);
  s.TapAt({3.5f, 0.5f});
  // The two seconds above also outlast the word counted after the first blast, which would
  // otherwise still be in this count.
  EXPECT_EQ(s.Words(), 0);
  s.Tap("Canvas/Main/Skins");
  s.g.Seconds(0.5);
  EXPECT_TRUE(s.Open("Canvas/Skins"));
  EXPECT_TRUE(s.Shown("SkinsBg"));
}

TEST(TutorialSkin, IsRemovedWhenNotDue) {
  // -1 leaves the key unwritten; 0 and 2 are stored values for which the tutorial must not start
  // either.
  for (int stored : {-1, 0, 2}) {
    SCOPED_TRACE(stored);
    // Static, so the lambda can read it without a capture; it is assigned apart from its
    // declaration because a static initialiser would run on the first pass only.
    static int value;
    value = stored;
    Screen s("MainMenu", [] {
      if (value >= 0) keys::TutorialSkins1.Write(value);
      keys::Explosion.Write("Frost");
    });
    s.g.Frames(1);
    EXPECT_EQ(s.g.FindAny("Canvas/TutorialSkins"), nullptr);
    EXPECT_EQ(keys::Explosion.Read(), "Frost");
    EXPECT_EQ(keys::Skin("HitWhite").Exists(), false);
    EXPECT_FALSE(s.Shown("Canvas/Skins"));
  }
}

TEST(TutorialSkin, WalksThePlayerToTheSecondSkinEquipsItAndStartsPlay) {
  Screen s("MainMenu", [] {
    keys::TutorialSkins1.Write(1);
    keys::Explosion.Write("Frost");
  });
  // Loading and one frame have already swapped Frost for Explosion1 and stored 1 for HitWhite,
  // before any tap.
  EXPECT_EQ(keys::Explosion.Read(), "Explosion1");
  EXPECT_EQ(keys::Skin("HitWhite").Read(), 1);
  EXPECT_TRUE(s.Shown("Canvas/Skins"));
  engine::GameObject* tutorial = s.g.FindAny("Canvas/TutorialSkins");
  ASSERT_NE(tutorial, nullptr);
  engine::Image* fade = s.g.FindAny("Canvas/TutorialSkins/Fade")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
  EXPECT_FALSE(tutorial->GetComponent<engine::Image>()->enabled());

  s.g.Seconds(0.2);
  s.g.Frames(1);
  // The copy of the second skin's button lies over it, above the darkening.
  engine::GameObject* list = s.g.FindAny("Canvas/Skins/List/HitWhite");
  engine::GameObject* copy = &tutorial->transform().GetChild(tutorial->transform().childCount() - 1)->gameObject();
  EXPECT_EQ(copy->name(), "HitWhite");
  EXPECT_NEAR(copy->transform().position().x, list->transform().position().x, 0.05f);
  EXPECT_NEAR(copy->transform().position().y, list->transform().position().y, 0.05f);
  EXPECT_TRUE(tutorial->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(s.Shown("Canvas/TutorialSkins/Hint"));
  s.g.Frames(19);
  EXPECT_NEAR(fade->color.a, 0.4f, 0.03f);  // one step a frame
  // 0.4 after some 20 frames is 0.02 a frame, so 0.8 needs about 40; the extra frames show that
  // the fade stops there.
  s.g.Frames(25);
  EXPECT_NEAR(fade->color.a, 0.8f, 1e-4);

  s.Tap(copy);  // selects the skin in the panel too
  EXPECT_EQ(engine::FindObjectOfType<game::HandlerSkinsPanel>()->currentButton->name(), "HitWhite");
  engine::GameObject* use = &tutorial->transform().GetChild(tutorial->transform().childCount() - 1)->gameObject();
  ASSERT_NE(use, copy);
  EXPECT_TRUE(use->activeSelf());
  s.g.Frames(40);
  EXPECT_NEAR(fade->color.a, 0.0f, 0.03f);
  s.g.Frames(44);
  EXPECT_NEAR(fade->color.a, 0.8f, 1e-4);

  s.Tap(&use->transform().GetChild(0)->gameObject());
  EXPECT_EQ(keys::Explosion.Read(), "HitWhite");
  EXPECT_EQ(s.Sent("10_EquipedSkin"), 1);
  s.g.Frames(44);
  EXPECT_NEAR(fade->color.a, 0.0f, 1e-4);
  // The key still reads 1 once the fade is gone and turns 2 within the next 0.25 s, 15 frames at
  // 60 a second.
  EXPECT_EQ(keys::TutorialSkins1.Read(), 1);
  s.g.Seconds(0.25);
  EXPECT_EQ(keys::TutorialSkins1.Read(), 2);
  EXPECT_EQ(s.g.FindAny("Canvas/Transition")->GetComponent<engine::Animator>()->currentState(), "Launch");
}

}  // namespace
