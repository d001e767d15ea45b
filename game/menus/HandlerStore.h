#pragma once
// The money panel of the main menu: the button that asks for a rewarded ad for money (not
// interactable while no ad is ready) and the reward panel shown once the money is credited.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class RewardedAds;

class HandlerStore : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panelRewardMoney;
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Sprite> ByAd;
  // The watch-an-ad button and the line shown while no ad is ready.
  engine::Ref<engine::Button> watchButton;
  engine::Ref<engine::GameObject> noVideo;

  void Start() override;
  void Update() override;

  // i = 1: money earned by watching an ad.
  void ShowReward(int i);
  void CloseReward();

 private:
  void RefreshAdButton();
  engine::Ref<RewardedAds> ads_;
};

}  // namespace game
