#pragma once
// What the play scene asks of the rewarded-video ads manager. The manager is a behaviour of
// the scenes that offer ads; the session and the win panel find it by type and skip
// everything ad-driven when a scene has none. When a shown ad has been watched to its end,
// the manager calls the reward back on the live object that asked (SkipLevelAutorized,
// Set3StarsAutorized on the session).
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class RewardedAds : public engine::Behaviour {
 public:
  // The one placement every rewarded ad of the game uses.
  static constexpr const char* kPlacement = "rewardedVideo";
  // The same as a string made once (a button asks every frame).
  static const std::string& placement() {
    static const std::string name = kPlacement;
    return name;
  }
  // Kinds of rewarded ad, as passed to ShowRewardedAd.
  static constexpr int kThreeStars = 0;
  static constexpr int kSkipLevel = 1;
  static constexpr int kMoney = 2;

  // Whether an ad of the placement can be shown now.
  virtual bool IsAdReady(const std::string& placement) = 0;
  // Shows an ad of the kind when one is ready; nothing happens otherwise.
  virtual void ShowRewardedAd(int kind) = 0;
};

}  // namespace game
