/*
 * Lets the ad service be used only after a well-formed game identifier, and routes each result to
 * its reward. Awake opens the way for IsAdReady, which ShowRewardedAd asks before handing the
 * service the handler for the requested kind. That handler runs later, and only a finished ad
 * reaches the receiver.
 */
#include "game/services/AdsManagerTavrin.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/AdRewardReceiver.h"
#include "game/services/Ads.h"
#include "game/services/AdService.h"

namespace game {

namespace {

// Logs the result; true when the reward is due.
bool Watched(AdResult r) {
  switch (r) {
    case AdResult::Failed: engine::LogError(AdsManagerTavrin::kFailedLine); return false;
    case AdResult::Skipped: engine::LogInfo(AdsManagerTavrin::kSkippedLine); return false;
    case AdResult::Finished: engine::LogInfo(AdsManagerTavrin::kFinishedLine); return true;
  }
  return false;
}

}  // namespace

bool AdsManagerTavrin::IsGameId(const std::string& id) {
  // The unsigned char matters: std::isdigit is undefined for negative values, which a plain char
  // may hold.
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char ch) { return std::isdigit(ch); });
}

void AdsManagerTavrin::Awake() {
  if (!IsGameId(gameId)) {
    engine::LogError("ads manager '", gameObject().name(), "' in ", gameObject().sourceFile(), ": gameId '", gameId,
                     "' is not seven decimal digits; no ads are shown");
    return;
  }
  // While this is false IsAdReady answers false without asking the service, so ShowRewardedAd
  // shows nothing either.
  initialized_ = true;
  Ads::Service().Initialize(gameId, testMode);
}

bool AdsManagerTavrin::IsAdReady(const std::string& type) { return initialized_ && Ads::Service().IsReady(type); }

void AdsManagerTavrin::ShowRewardedAd(int opc) {
  // Returns without a result: no handler runs, so the caller is not told.
  if (!IsAdReady(kPlacement)) return;
  void (*handler)(AdResult) = nullptr;
  switch (opc) {
    case kThreeStars: handler = &HandleShowResult3Stars; break;
    case kSkipLevel: handler = &HandleShowResultSkip; break;
    case kMoney: handler = &HandleShowResultMoney; break;
    // An unknown kind leaves before Show, so no ad plays without a reward behind it.
    default: engine::LogError("ads manager '", gameObject().name(), "': no rewarded ad of kind ", opc); return;
  }
  Ads::Service().Show(kPlacement, handler);
}

void AdsManagerTavrin::HandleShowResult3Stars(AdResult r) {
  if (!Watched(r)) return;
  // The receiver is whichever one is live now. One that does not override this call gets the
  // interface's empty default, so a result reaching the wrong screen pays nothing.
  if (AdRewardReceiver* m = engine::FindObjectOfType<AdRewardReceiver>()) m->Set3StarsAutorized();
}

void AdsManagerTavrin::HandleShowResultSkip(AdResult r) {
  if (!Watched(r)) return;
  if (AdRewardReceiver* m = engine::FindObjectOfType<AdRewardReceiver>()) m->SkipLevelAutorized();
}

void AdsManagerTavrin::HandleShowResultMoney(AdResult r) {
  if (!Watched(r)) return;
  if (AdRewardReceiver* menu = engine::FindObjectOfType<AdRewardReceiver>()) menu->RewardForAd();
}

}  // namespace game

using game::AdsManagerTavrin;
REGISTER_TYPE(AdsManagerTavrin, game::RewardedAds) {
  t.field("gameId", &AdsManagerTavrin::gameId);
  t.field("testMode", &AdsManagerTavrin::testMode);
  t.op("ShowRewardedAd", &AdsManagerTavrin::ShowRewardedAd);
}
