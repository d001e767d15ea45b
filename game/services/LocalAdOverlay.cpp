/*
 * Runs an ad's countdown and reports how it ended. Play sets the clock and keeps the callback,
 * Update counts down, and Close or OnDestroy reports through Report. A non-empty onResult_ means
 * the ad is still open, and the other methods test it before they act.
 */
#include "game/services/LocalAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"

namespace game {

void LocalAdOverlay::Play(float seconds, bool testMode, AdService::ResultCallback onResult) {
  onResult_ = std::move(onResult);
  // The floor keeps ShowCountdown from dividing by zero and keeps ended() false at the start.
  length_ = std::max(seconds, 0.01f);
  remaining_ = length_;
  if (testBadge) testBadge->SetActive(testMode);
  if (endCard) endCard->SetActive(false);
  countdownFormat_ = "{n}";
  const ModelData* model = engine::FindObjectOfType<ModelData>();
  if (model && model->dictionary)
    if (auto text = model->dictionary->Translate(countdownKey, model->language)) countdownFormat_ = *text;
  ShowCountdown();
}

void LocalAdOverlay::ShowCountdown() {
  // With a length of 5 and 2 seconds left the bar stands at 1 - 2/5 = 0.6.
  if (progress) progress->fillAmount = std::clamp(1 - remaining_ / length_, 0.0f, 1.0f);
  if (!countdown) return;
  countdown->gameObject().SetActive(!ended());
  // Rounded up, so 4.2 seconds left reads 5 and 0 comes only at the end. The text is rebuilt only
  // when this whole number changes.
  const int secs = int(std::ceil(remaining_));
  if (secs == shownSeconds_) return;
  shownSeconds_ = secs;
  std::string text = countdownFormat_;
  if (auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(secs));
  countdown->SetText(text);
}

void LocalAdOverlay::Update() {
  if (!onResult_ || ended()) return;
  remaining_ = std::max(0.0f, remaining_ - engine::time().unscaledDeltaTime);
  ShowCountdown();
  if (ended() && endCard) endCard->SetActive(true);
}

void LocalAdOverlay::Close() {
  if (!onResult_) return;
  // Reports before the destroy, so OnDestroy finds onResult_ empty and does not add a skipped
  // result.
  Report(ended() ? AdResult::Finished : AdResult::Skipped);
  engine::Destroy(&gameObject());
}

void LocalAdOverlay::OnDestroy() {
  if (onResult_) Report(AdResult::Skipped);
}

void LocalAdOverlay::Report(AdResult r) {
  // Once: the callback is moved out before it runs, so a second close does nothing.
  AdService::ResultCallback callback = std::move(onResult_);
  // The move alone need not leave the callback empty, and the other methods rely on that test.
  onResult_ = nullptr;
  callback(r);
}

}  // namespace game

using game::LocalAdOverlay;
REGISTER_TYPE(LocalAdOverlay, engine::Behaviour) {
  t.field("countdown", &LocalAdOverlay::countdown);
  t.field("progress", &LocalAdOverlay::progress);
  t.field("endCard", &LocalAdOverlay::endCard);
  t.field("testBadge", &LocalAdOverlay::testBadge);
  t.field("countdownKey", &LocalAdOverlay::countdownKey);
  t.op("Close", &LocalAdOverlay::Close);
}
