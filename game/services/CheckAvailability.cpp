/*
 * Polls the ads manager every frame and copies its answer into the button's interactable flag.
 * Start finds the manager once, while the button goes through a cache keyed on the transform shape
 * version.
 */
#include "game/services/CheckAvailability.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/services/RewardedAds.h"

namespace game {

void CheckAvailability::Start() {
  manager = engine::FindObjectOfType<RewardedAds>();
  if (!GetComponent<engine::Button>())
    engine::LogError("CheckAvailability on '", gameObject().name(), "' in ", gameObject().sourceFile(),
                     ": the object has no Button");
  Apply();
}

void CheckAvailability::Update() { Apply(); }

engine::Button* CheckAvailability::button() {
  // A null result is cached as well, so an object without a Button is not searched again until the
  // shape version moves.
  if (buttonSeen_ != engine::Transform::shapeVersion()) {
    button_ = GetComponent<engine::Button>();
    buttonSeen_ = engine::Transform::shapeVersion();
  }
  return button_;
}

void CheckAvailability::Apply() {
  RewardedAds* ads = manager.get();
  if (!ads) return;
  if (engine::Button* b = button()) b->interactable = ads->IsAdReady(RewardedAds::placement());
}

}  // namespace game

using game::CheckAvailability;
REGISTER_TYPE(CheckAvailability, engine::Behaviour) {}
