#pragma once
// Settings for a whole UI subtree: alpha multiplies every graphic below (groups below
// groups multiply), interactable off disables the buttons below, blocksRaycasts off lets
// touches pass through its graphics.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the enabled groups' alphas from an object up to its canvas.
  static float AlphaAbove(const GameObject& object);
  // False when an enabled group on the object or above it is not interactable.
  static bool InteractableAt(const GameObject& object);
};

}  // namespace engine
