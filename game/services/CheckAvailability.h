#pragma once
// Keeps the button on its object interactable exactly while a rewarded ad can be shown,
// from the first frame the service reports one ready. A scene without an ads manager leaves
// the button as authored.
#include "engine/core/Behaviour.h"

namespace game {

class RewardedAds;

class CheckAvailability : public engine::Behaviour {
 public:
  engine::Ref<RewardedAds> manager;

  void Start() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace game
