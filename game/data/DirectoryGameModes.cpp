/*
 * Loads the game-mode table and finds entries by their mode identifier rather than by their key.
 * Loading drops an entry with an unreadable field or a level count out of range, so code that
 * loops over levels can rely on the bound. ForMode builds on GetIndex, which scans the entries in
 * order.
 */
#include "game/data/DirectoryGameModes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

std::shared_ptr<DirectoryGameModes> DirectoryGameModes::FromJson(const nlohmann::json& doc, const std::string& file) {
  auto table = std::make_shared<DirectoryGameModes>();
  TableReader reader(file);
  const bool ok = table->GameModesDirectory.Read(
      doc, "GameModesDirectory", reader,
      [](const nlohmann::json& item, const std::string& where, TableReader& r, GameModeData& out) {
        bool good = r.Text(item, where, "banner", out.banner);
        // The read stands before "&& good" so that it runs even after an earlier failure, and one
        // load reports every bad field.
        good = r.Int(item, where, "stars", out.stars) && good;
        good = r.Text(item, where, "mode", out.mode) && good;
        good = r.Int(item, where, "lvls", out.lvls) && good;
        if (!good) return false;
        if (out.lvls < 0 || out.lvls > kMaxLevels) {
          r.Error(where + "/lvls", "expected 0 to " + std::to_string(kMaxLevels) + " levels");
          return false;
        }
        return true;
      });
  return ok ? table : nullptr;
}

std::string DirectoryGameModes::GetIndex(const std::string& mode) const {
  for (const auto& [key, record] : GameModesDirectory.entries())
    if (record.mode == mode) return key;
  return "";
}

const GameModeData* DirectoryGameModes::ForMode(const std::string& mode) const {
  const std::string key = GetIndex(mode);
  if (key.empty()) {
    engine::LogError(GameModesDirectory.file(), ": no entry for the mode '", mode, "'");
    return nullptr;
  }
  // The key came from this very table, so the quiet lookup suffices. The pointer refers into the
  // table and must not outlive it.
  return GameModesDirectory.Find(key);
}

}  // namespace game
