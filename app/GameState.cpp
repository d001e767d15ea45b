#include <nlohmann/json.hpp>

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/play/WinHandler.h"
#include "game/services/Analytics.h"

namespace app {

namespace {

nlohmann::json EventsSent() {
  nlohmann::json events = nlohmann::json::array();
  for (const game::AnalyticsEvent& e : game::Analytics::Sent()) {
    nlohmann::json params = nlohmann::json::object();
    for (const game::AnalyticsParam& p : e.params) {
      if (const int* i = std::get_if<int>(&p.value)) params[p.name] = *i;
      else params[p.name] = std::get<std::string>(p.value);
    }
    events.push_back({{"name", e.name}, {"params", params}});
  }
  return events;
}

}  // namespace

// The level session's state, when the scene has one, and what the run left in the progress:
// the money, the stored result of the current level and the analytics events sent.
void AddGameState(engine::Engine& e, nlohmann::json& r) {
  r["events"] = EventsSent();
  r["money"] = game::keys::Money.Read();
  const int level = game::keys::Level.Read();
  const std::string mode = game::keys::Mode.Read();
  r["level"] = level;
  r["mode"] = mode;
  r["result"] = game::keys::LevelResult(level, mode).Read();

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
  // The stars the win panel shows: this run's rating (0 after a skip); none before it shows.
  game::WinHandler* win = m->nextMenu ? m->nextMenu->GetComponent<game::WinHandler>() : nullptr;
  r["stars"] = win && m->nextMenu->activeSelf() ? nlohmann::json(win->activeStars) : nlohmann::json();
}

}  // namespace app
