/*
 * Stores the settings chained onto a tween and tells TweenSystem whether it may still run.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

Tween& Tween::OnUpdate(std::function<void(float)> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::Ease(EaseType ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::Delay(float seconds) {
  // NaN, infinite and negative waits become 0, so the countdown in Update can end.
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

bool Tween::Alive() const {
  const GameObject* owner = owner_.get();
  if (!owner || owner->destroyPending()) return false;
  if (!hasTarget_) return true;
  // Null once the component is gone, even if its owner lives on.
  const Component* c = target_.get();
  return c && !c->destroyPending();
}

}  // namespace engine
