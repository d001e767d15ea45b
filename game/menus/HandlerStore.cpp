/*
 * Matches the ad button to whether a rewarded ad is ready, and opens or closes the reward panel.
 * Start finds the ad service and Update polls it through RefreshAdButton, while ShowReward and
 * CloseReward work apart from that polling.
 */
#include "game/menus/HandlerStore.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/RewardedAds.h"

namespace game {

void HandlerStore::Start() {
  ads_ = engine::FindObjectOfType<RewardedAds>();
  RefreshAdButton();
}

void HandlerStore::Update() { RefreshAdButton(); }

void HandlerStore::RefreshAdButton() {
  // An ad can become ready while the panel is open; the button follows.
  const bool ready = ads_ && ads_->IsAdReady(RewardedAds::kPlacement);
  if (watchButton) watchButton->interactable = ready;
  // The line must show exactly when no ad is ready, so equal values mean it is in the wrong state:
  // ready while the line is active hides it. SetActive is thus called only on a change.
  if (noVideo && noVideo->activeSelf() == ready) noVideo->SetActive(!ready);
}

void HandlerStore::ShowReward(int i) {
  if (i != 1) return;
  // The picture is set before the panel opens.
  if (image) image->sprite = ByAd;
  if (!panelRewardMoney) {
    engine::LogError("store '", gameObject().name(), "': no reward panel set");
    return;
  }
  panelRewardMoney->SetActive(true);
}

void HandlerStore::CloseReward() {
  if (panelRewardMoney) panelRewardMoney->SetActive(false);
}

}  // namespace game

using game::HandlerStore;
REGISTER_TYPE(HandlerStore, engine::Behaviour) {
  t.field("panelRewardMoney", &HandlerStore::panelRewardMoney);
  t.field("image", &HandlerStore::image);
  t.field("ByAd", &HandlerStore::ByAd);
  t.field("watchButton", &HandlerStore::watchButton);
  t.field("noVideo", &HandlerStore::noVideo);
  t.op("ShowReward", &HandlerStore::ShowReward);
  t.op("CloseReward", &HandlerStore::CloseReward);
}
