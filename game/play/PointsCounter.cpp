#include "game/play/PointsCounter.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"

namespace game {

void PointsCounter::Awake() { manager = engine::FindObjectOfType<GameManager>(); }

void PointsCounter::Update() {
  if (!GameManager::IsOut(transform().position())) return;
  if (GameManager* m = manager.get()) m->EventObjDestroyed(&gameObject());
  engine::Destroy(&gameObject());  // reported once: the object is gone at the end of the frame
}

REGISTER_TYPE(PointsCounter, engine::Behaviour) { t.field("manager", &PointsCounter::manager); }

}  // namespace game
