#pragma once
// The game's one contact with the video advertising service: initialises it with the game's
// identifier when its scene is created, tells whether a rewarded ad can be shown, shows one,
// and turns the service's result into the reward of the screen that asked (the level
// session's skip or three stars, the main menu's money). The reward's receiver is looked up
// when the result arrives, so a result after a scene change gives nothing.
#include <string>

#include "game/services/AdService.h"
#include "game/services/RewardedAds.h"

namespace game {

class AdsManagerTavrin : public RewardedAds {
 public:
  // Settings, authored once in Templates/Services/AdsManager: the service's identifier of
  // this game (seven decimal digits) and whether to ask for test ads.
  std::string gameId;
  bool testMode = false;

  static constexpr const char* kFailedLine = "The ad failed to be shown.";
  static constexpr const char* kSkippedLine = "The ad was skipped before reaching the end.";
  static constexpr const char* kFinishedLine = "The ad was successfully shown.";

  // Initialises the service; a game identifier that is not seven digits is logged and the
  // service is left alone (no ad is ever ready).
  void Awake() override;

  bool IsAdReady(const std::string& type) override;
  void ShowRewardedAd(int opc) override;

  // The result handlers, one per kind; they use nothing of the manager, which may be gone
  // when the result arrives.
  static void HandleShowResult3Stars(AdResult r);
  static void HandleShowResultSkip(AdResult r);
  static void HandleShowResultMoney(AdResult r);

  static bool IsGameId(const std::string& id);

 private:
  bool initialized_ = false;
};

}  // namespace game
