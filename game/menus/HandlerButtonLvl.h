#pragma once
// One button of a level list: the level number, open or locked, the stars earned, and a tap
// that starts the level after the menu's transition. Its look is decided once, at creation.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class MenuManager;

class HandlerButtonLvl : public engine::Behaviour {
 public:
  static constexpr float kLaunchDelay = 0.4f;

  int lvl = 1;
  std::string mode;
  engine::Ref<engine::Text> textLvl;
  // 0: open look, 1: locked look.
  std::vector<std::shared_ptr<engine::Sprite>> ButtonSkin;
  std::vector<engine::Ref<engine::Image>> Stars;
  // 1: the lit star.
  std::vector<std::shared_ptr<engine::Sprite>> StarsSprites;
  engine::Ref<MenuManager> manager;

  // Set-up at creation (Start, so a list that builds its buttons sets lvl and mode first).
  void Start() override;

  void LoadLevel();
  // Reached by LoadLevel's timed invocation.
  void LaunchLevel();

  // Whether a level is open: it has a result, it is level 1, or the one before has a result.
  static bool IsOpen(int lvl, const std::string& mode);
  // Stars lit for a stored result: 4 lights three, 3 two, 2 one, anything else none.
  static int LitStars(int result);
  // The scene that starts level lvl of a mode from the menu; null for an unknown mode.
  static const char* SceneFor(int lvl, const std::string& mode);

 private:
  void SetActiveButton(bool flag);
  void SetStars(int s);
};

}  // namespace game
