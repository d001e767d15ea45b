#pragma once
// The skins tutorial, an overlay of the main menu: it opens the skins panel, darkens the
// screen around a copy of the second skin button, then around a copy of the use button, and
// starts play once the player has equipped that skin. It runs while "Tutorial_Skins1" is 1
// (set by the first gift of the explosion-types popup) and marks 2 at its end.
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class TutorialSkin : public engine::Behaviour {
 public:
  // Steps of one fade: forty of them change the darkening by 0.8.
  static constexpr int kFadeSteps = 40;
  static constexpr float kFadeStep = 0.02f;

  engine::Ref<engine::GameObject> fadeScreen;
  engine::Ref<engine::GameObject> ListButtons;
  engine::Ref<engine::GameObject> buttonSkin;
  engine::Template buttonUse;
  // A line shown beside the skin button's copy until it is clicked (optional).
  engine::Ref<engine::GameObject> hint;

  void Start() override;
  void StartTutorialSkin();

  engine::Routine initAnim1TutorialSkins();
  engine::Routine Step2Use();
  engine::Routine Step3Equiped();

 private:
  void Step2(engine::GameObject* g);
  void Step3(engine::GameObject* g);
  // Forty steps of `amount` added to the darkening's alpha, one every 0.01 s.
  engine::Routine Fade(float amount);
};

}  // namespace game
