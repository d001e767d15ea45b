#pragma once
// The blast of the skins screen: the player tries the selected skin by touching the screen,
// with the indicator, words, sounds and pushes of play but no level session behind it. The
// skins panel on the same object names the skin and asks for preview blasts. A full charge
// ends with a buzz when the player allows vibration.
#include <string>

#include <glm/vec3.hpp>

#include "game/blast/Controller.h"

namespace game {

class ControllerSkinSelection : public Controller {
 public:
  // The skin whose particles the blasts show; set by the skins panel.
  std::string skin;

  ControllerSkinSelection();
  void Awake() override;
  void Update() override;

  void Explode(const glm::vec3& mousePos) override;
  // The skin's particles: "Explosions/<skin>/<skin>_<lvl>", none when the skin has no template.
  void CreateParticles(const glm::vec3& pos, int lvl) override;
  engine::Routine EpicExplode(glm::vec3 pos) override;

  // The word and its size for a charge step x 100 on this screen ("Boom!" is smaller here).
  static int FontSizeFor(int n);
};

}  // namespace game
