/*
 * Finds the session once at Awake, then tests the object's position each frame. A missing session
 * or GoatFx only skips its own reaction; the missing GoatFx is also logged, once, at Awake.
 */
#include "game/play/ItShouldBeSaved.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/effects/GoatFx.h"
#include "game/play/GameManager.h"

namespace game {

void ItShouldBeSaved::Awake() {
  manager = engine::FindObjectOfType<GameManager>();
  if (!GetComponent<GoatFx>()) engine::LogError("protected object '", name(), "' has no GoatFx");
}

void ItShouldBeSaved::Update() {
  if (!GameManager::IsOut(transform().position())) return;
  if (manager) manager->EventObjDestroyed(&gameObject());
  if (auto* goat = GetComponent<GoatFx>()) goat->StopSound();
}

REGISTER_TYPE(ItShouldBeSaved, engine::Behaviour) {}

}  // namespace game
