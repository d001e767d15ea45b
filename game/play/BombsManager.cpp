/*
 * Fills the bomb row with icons and darkens one for each bomb used. SetBombs clamps the counts,
 * stores them for areThereAnyBombs and appends the copies, normal before gold. BombEvent relies on
 * that order, because it finds its icon by counting back from the last child.
 */
#include "game/play/BombsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/play/LevelData.h"

namespace game {

void BombsManager::SetBombs(int n, int g) {
  // Counts from code or a template past the row's bounds: clamped, so the row always ends.
  const auto bounded = [this](int count, const char* what) {
    if (count >= 0 && count <= LevelData::kMaxBombs) return count;
    engine::LogError("bomb row '", name(), "': ", count, " ", what, " bombs is outside 0 to ", LevelData::kMaxBombs,
                     "; clamped");
    return count < 0 ? 0 : LevelData::kMaxBombs;
  };
  n = bounded(n, "normal");
  g = bounded(g, "gold");
  numNormal = n;
  numGold = g;
  auto add = [this](const engine::Template& icon, int count) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* copy = engine::Instantiate(icon, &transform());
      if (!copy) return;
      copy->transform().SetAsLastSibling();
      copy->SetActive(true);
    }
  };
  add(normal, n);
  add(gold, g);
}

void BombsManager::BombEvent() {
  // With 2 normal and 1 gold icon as the only children, the first bomb gives 3 - 1 - 0 = 2, the
  // gold one, and the next gives 1. Darkened icons must stay in the row, since removing one would
  // shift the count.
  const int index = transform().childCount() - 1 - bombsUsed;
  if (engine::Transform* icon = transform().GetChild(index)) {
    if (auto* image = icon->gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
  } else {
    engine::LogError("bomb row '", name(), "' has no icon at index ", index);
  }
  ++bombsUsed;
}

REGISTER_TYPE(BombsManager, engine::Behaviour) {
  t.field("normal", &BombsManager::normal);
  t.field("gold", &BombsManager::gold);
  t.field("numNormal", &BombsManager::numNormal);
  t.field("numGold", &BombsManager::numGold);
  t.field("bombsUsed", &BombsManager::bombsUsed);
  t.op("BombEvent", &BombsManager::BombEvent);
}

}  // namespace game
