#pragma once
// The first tutorial's controller, with GameManagerTutorial: the touch must begin on the
// marked circle; at full charge time stops until the finger is released; the release sets off
// a full-strength blast where the touch began. The circle widens with the charge.
#include <glm/vec3.hpp>

#include "game/blast/Controller.h"

namespace game {

class GameManagerTutorial;

class ControllerTutorial : public Controller {
 public:
  engine::Ref<GameManagerTutorial> managerTutorial;
  engine::Ref<engine::GameObject> circleTutorial;  // the circle; its transform widens
  glm::vec3 initSizeCircleTutorial{0.05f, 0.025f, 1};
  glm::vec3 firstTouch{0, 0, 0};

  // A touch counts on the circle within this distance of its centre, in world units.
  static constexpr float kCircleReach = 0.25f;

  ControllerTutorial();
  void Awake() override;
  void Update() override;
  void Explode(const glm::vec3& mousePos) override;

  // Whether a screen point is on the circle.
  bool isOnCircle(const glm::vec3& pos) const;
  // The indicator's charge step x 100: 20, 40 or 100.
  int ReturnValueIndicator() const;
};

}  // namespace game
