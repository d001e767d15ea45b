#include <nlohmann/json.hpp>

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"

namespace app {

// The level session's state, when the scene has one.
void AddGameState(engine::Engine& e, nlohmann::json& r) {
  game::GameManager* m = e.scene().FindObjectOfType<game::GameManager>(true);
  if (!m) return;
  r["completed"] = m->isCompleted;
  r["gameOver"] = m->isGameOver;
  game::BombsManager* b = m->bombs.get();
  r["bombsUsed"] = b ? b->bombsUsed : 0;
  r["bombsTotal"] = b ? b->numNormal + b->numGold : 0;
  int left = 0;
  for (const auto& t : m->ObjsTarget)
    if (t) ++left;
  r["targetsLeft"] = left;
}

}  // namespace app
