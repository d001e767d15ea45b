#pragma once
// Keeps the button on its object interactable exactly while a rewarded ad can be shown,
// from the first frame the service reports one ready. A scene without an ads manager leaves
// the button as authored.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class RewardedAds;

class CheckAvailability : public engine::Behaviour {
 public:
  engine::Ref<RewardedAds> manager;

  void Start() override;
  void Update() override;

 private:
  void Apply();
  // The object's button, found again only when the trees' shape changed (a component added,
  // removed or destroyed).
  engine::Button* button();
  engine::Button* button_ = nullptr;
  std::uint64_t buttonSeen_ = ~std::uint64_t(0);
};

}  // namespace game
