#pragma once
// The skin table. A skin name is the key here, the name of its button, the value stored
// under "Explosion", the suffix of "Skin_" and the folder of its particle templates.
#include <memory>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/SkinData.h"
#include "game/data/TableAsset.h"

namespace game {

class DirectorySkins {
 public:
  static constexpr const char* kWhat = "skin table";

  // {"SkinsDirectory": [{"key": "Explosion1", "preview": "...", "cost": 0}, ...]}; null
  // when the list is missing (logged).
  static std::shared_ptr<DirectorySkins> FromJson(const nlohmann::json& doc, const std::string& file);

  // Resource path of the particle template of a skin at a blast strength (1 to 3).
  static std::string ParticlePath(const std::string& skin, int strength);

  KeyedTable<SkinData> SkinsDirectory;
};

}  // namespace game

template <>
struct engine::FieldCodec<std::shared_ptr<const game::DirectorySkins>> : game::TableCodec<game::DirectorySkins> {};
