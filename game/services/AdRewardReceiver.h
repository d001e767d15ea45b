#pragma once
// Whoever pays for a watched rewarded ad: the level session (three stars, the skip) or the
// main menu (money). The ads manager finds it by this interface, so the services never
// depend on the screens that use them.
namespace game {

class AdRewardReceiver {
 public:
  virtual ~AdRewardReceiver() = default;
  virtual void Set3StarsAutorized() {}
  virtual void SkipLevelAutorized() {}
  virtual void RewardForAd() {}
};

}  // namespace game
