#pragma once
// The game-mode table. The key of an entry is also the translation key of the mode's name.
#include <memory>
#include <string>

#include "game/data/GameModeData.h"
#include "game/data/KeyedTable.h"
#include "game/data/TableAsset.h"

namespace game {

class DirectoryGameModes {
 public:
  static constexpr const char* kWhat = "game-mode table";
  // More levels than a mode could ever hold is a typing error, not a plan.
  static constexpr int kMaxLevels = 9999;

  // {"GameModesDirectory": [{"key": "GameMode1", "banner": "...", "stars": 0, "mode":
  // "normal", "lvls": 20}, ...]}; null when the list is missing (logged).
  static std::shared_ptr<DirectoryGameModes> FromJson(const nlohmann::json& doc, const std::string& file);

  KeyedTable<GameModeData> GameModesDirectory;

  // Key of the first entry, in authored order, whose mode is `mode`; empty when none is.
  std::string GetIndex(const std::string& mode) const;
  // The entry of a mode (GetIndex, then lookup); null with a log line when there is none.
  const GameModeData* ForMode(const std::string& mode) const;
};

}  // namespace game

template <>
struct engine::FieldCodec<std::shared_ptr<const game::DirectoryGameModes>>
    : game::TableCodec<game::DirectoryGameModes> {};
