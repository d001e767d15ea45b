/*
 * Drives the tutorial's pictures each frame from the shared stepTutorial. Step 1 eases the circle
 * to its resting scale and then moves on to step 2 by itself; steps 3 and 4 are set from outside
 * this class and only answered here. Without a sprite child, step 1 never ends.
 */
#include "game/play/GameManagerTutorial.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void GameManagerTutorial::HoleTutorial() {
  const float dt = engine::time().deltaTime;
  engine::GameObject* sprites = spritesTutorial.get();
  if (stepTutorial == 1 && sprites && sprites->transform().childCount() > 0) {
    engine::Transform* circle = sprites->transform().GetChild(0);
    const glm::vec3 s = circle->localScale();
    circle->SetLocalScale(Lerp(s, kCircleRest, 4 * dt));
    // s is the scale from before this frame's easing, so the step changes one frame after the
    // circle comes close enough.
    if (glm::distance(s, kCircleRest) < 0.001f) {
      stepTutorial = 2;
      if (UItutorial) UItutorial->SetActive(true);
    }
  }
  if (stepTutorial == 4) {
    if (auto* sr = sprites ? sprites->GetComponent<engine::SpriteRenderer>() : nullptr) {
      const engine::Color& c = sr->color;
      const float k = std::clamp(3 * dt, 0.0f, 1.0f);
      // Removes a share of what is left, so the fade slows as it nears zero: a 0.02 s frame keeps
      // 94%, one of a third of a second or more clears it.
      sr->color = {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a * (1 - k)};
    }
    if (UItutorial) UItutorial->SetActive(false);
  }
  if (stepTutorial == 3 && UItutorial && UItutorial->transform().childCount() > 0) {
    engine::Transform& hints = *UItutorial->transform().GetChild(0);
    if (hints.childCount() > 1) {
      hints.GetChild(0)->gameObject().SetActive(false);
      hints.GetChild(1)->gameObject().SetActive(true);
    }
  }
}

}  // namespace game

using game::GameManagerTutorial;
REGISTER_TYPE(GameManagerTutorial, game::TutorialSession) {}
