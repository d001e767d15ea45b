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

void CheckAvailability::Apply() {
  if (!manager) return;
  if (auto* button = GetComponent<engine::Button>()) button->interactable = manager->IsAdReady(RewardedAds::kPlacement);
}

}  // namespace game

using game::CheckAvailability;
REGISTER_TYPE(CheckAvailability, engine::Behaviour) {}
