#pragma once
// The win panel: a title by stars (with its effect for 2 and 3), the stars lighting one by
// one with rising pitch, the money line, and the way on: the next-level button, or first
// the three-star ad button when an ad is ready.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class WinHandler : public engine::Behaviour {
 public:
  // Star routine timing: a first wait, then one star per step.
  static constexpr float kFirstWait = 0.15f;
  static constexpr float kStarStep = 0.3f;
  static constexpr float kStarVolume = 0.6f;
  static constexpr float kPitchStep = 0.2f;
  // Seconds the next-level button waits behind the three-star ad button.
  static constexpr float kNextDelay = 0.6f;

  std::shared_ptr<engine::Sprite> star;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::GameObject> AdTo3Stars;
  engine::Ref<engine::GameObject> Next;
  engine::Ref<engine::GameObject> MoneyPanel;
  engine::Ref<engine::GameObject> Title;
  int activeStars = 0;
  engine::Template uiParticles;
  engine::Template uiTitle;

  // The show step, each time the panel goes from hidden to shown.
  void OnEnable() override;

  void SetMoney(int m);
  void SetAdRewardStars();
  void SetStars(int s) { activeStars = s; }
  // Reached by a timed invocation by name.
  void ShowNext();

  // Translation key of the title for a star count; null outside 0 to 3.
  static const char* TitleKey(int stars);

 private:
  void ChooseTitle();
  engine::Routine LightStars(int count);
};

}  // namespace game
