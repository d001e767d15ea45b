#pragma once
// The sound table: clips by effect name.
#include <memory>
#include <string>

#include "game/data/FXData.h"
#include "game/data/KeyedTable.h"
#include "game/data/TableAsset.h"

namespace engine {
class AudioClip;
}

namespace game {

class DictionaryFX {
 public:
  static constexpr const char* kWhat = "sound table";

  // {"FXDictionary": [{"key": "glass", "clip": ["Sounds/Glass/glass_1"]}, ...]}; null when
  // the list is missing (logged).
  static std::shared_ptr<DictionaryFX> FromJson(const nlohmann::json& doc, const std::string& file);

  KeyedTable<FXData> FXDictionary;

  // Clip `index` of the entry `key`, loaded once through the asset cache. Null, with a log
  // line naming the table file and the key, when the entry, the index or the file is
  // missing: the sound is not played.
  std::shared_ptr<engine::AudioClip> Clip(const std::string& key, int index) const;
};

}  // namespace game

template <>
struct engine::FieldCodec<std::shared_ptr<const game::DictionaryFX>> : game::TableCodec<game::DictionaryFX> {};
