/*
 * Sets up one level button from stored results and carries out its tap. Start reads the result,
 * applies the open or locked look and lights the stars. A tap enters LoadLevel, which claims the
 * menu's leaving state, shows the transition and schedules LaunchLevel; that one hands the level
 * to the menu and loads the scene, or gives the claim back when there is none.
 */
#include "game/menus/HandlerButtonLvl.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ModeIds.h"
#include "game/data/StoreKeys.h"
#include "game/menus/MenuManager.h"
#include "game/menus/SceneNames.h"

namespace game {

// Level 5 without a result opens once level 4 has a result of 1 or more. Level 1 passes before the
// last test, so level 0 is not looked up for it.
bool HandlerButtonLvl::IsOpen(int lvl, const std::string& mode) {
  return keys::LevelResult(lvl, mode).Read() > 0 || lvl == 1 || keys::LevelResult(lvl - 1, mode).Read() >= 1;
}

// A result of 1 lights no star, yet it is enough for IsOpen to open the next level.
int HandlerButtonLvl::LitStars(int result) {
  switch (result) {
    case 4: return 3;
    case 3: return 2;
    case 2: return 1;
    default: return 0;
  }
}

// In the normal mode, level 1 leads to the intro while the tutorial key reads 0; other levels go
// straight to the game.
const char* HandlerButtonLvl::SceneFor(int lvl, const std::string& mode) {
  if (mode == modes::Normal) return lvl != 1 || keys::Tutorial(mode).Read() != 0 ? scenes::Game : scenes::Intro;
  return scenes::OfMode(mode);
}

void HandlerButtonLvl::Start() {
  manager = engine::FindObjectOfType<MenuManager>();
  const int r = keys::LevelResult(lvl, mode).Read();
  if (IsOpen(lvl, mode)) {
    SetActiveButton(true);
    SetStars(r);
  } else {
    SetActiveButton(false);
  }
  if (textLvl) textLvl->SetText(std::to_string(lvl));
  else engine::LogError("level button '", gameObject().name(), "': no textLvl label set");
}

void HandlerButtonLvl::SetActiveButton(bool flag) {
  // The value is an index into ButtonSkin; a list too short for it leaves the authored picture.
  const size_t look = flag ? 0 : 1;
  if (auto* picture = GetComponent<engine::Image>(); picture && look < ButtonSkin.size())
    picture->sprite = ButtonSkin[look];
  if (auto* button = GetComponent<engine::Button>()) button->interactable = flag;
  // A locked level shows only its number.
  if (!flag)
    for (const auto& star : Stars)
      if (star) star->SetEnabled(false);
}

void HandlerButtonLvl::SetStars(int s) {
  const int lit = LitStars(s);
  if (lit == 0) return;
  if (StarsSprites.size() < 2) {
    engine::LogError("level button '", gameObject().name(), "': StarsSprites has no lit star (entry 1)");
    return;
  }
  // Bounded by both counts: a result of 4 with only two star images lights two.
  for (int i = 0; i < lit && i < int(Stars.size()); ++i)
    if (Stars[size_t(i)]) Stars[size_t(i)]->sprite = StarsSprites[1];
}

void HandlerButtonLvl::LoadLevel() {
  if (!manager) {
    engine::LogError("level button '", gameObject().name(), "': no main menu in the scene; level ", lvl,
                     " not started");
    return;
  }
  // A refusal from the menu ends the tap before a transition or timer starts.
  if (!manager->BeginLeaving()) return;
  manager->ShowTransition();
  // The string matches the operation registered at the end of the file, so rename both together.
  Invoke("LaunchLevel", kLaunchDelay);
}

void HandlerButtonLvl::LaunchLevel() {
  if (!manager) return;
  manager->SetLevel(lvl, mode);
  const char* scene = SceneFor(lvl, mode);
  if (!scene) {
    engine::LogError("level button '", gameObject().name(), "': mode '", mode, "' has no scene; nothing loads");
    manager->CancelLeaving();
    return;
  }
  manager->LoadSceneNamed(scene);
}

}  // namespace game

using game::HandlerButtonLvl;
REGISTER_TYPE(HandlerButtonLvl, engine::Behaviour) {
  t.field("lvl", &HandlerButtonLvl::lvl);
  t.field("mode", &HandlerButtonLvl::mode);
  t.field("textLvl", &HandlerButtonLvl::textLvl);
  t.field("ButtonSkin", &HandlerButtonLvl::ButtonSkin);
  t.field("Stars", &HandlerButtonLvl::Stars);
  t.field("StarsSprites", &HandlerButtonLvl::StarsSprites);
  t.op("LoadLevel", &HandlerButtonLvl::LoadLevel);
  t.op("LaunchLevel", &HandlerButtonLvl::LaunchLevel);
}
