#pragma once
// The first tutorial's session: a circle on the level settles to its size over the spot to
// touch, then the hint to hold shows; its controller (ControllerTutorial) stops time at full
// charge and the hint turns to releasing; after the release the sprite fades and the hint goes.
#include <glm/vec3.hpp>

#include "game/play/TutorialSession.h"

namespace game {

class GameManagerTutorial : public TutorialSession {
 public:
  // The circle's resting scale, which it settles to in step 1.
  static constexpr glm::vec3 kCircleRest{0.05f, 0.025f, 1};

  void Update() override { HoleTutorial(); }

 private:
  void HoleTutorial();
};

}  // namespace game
