#pragma once
// The translations of every on-screen text, by text key.
#include <memory>
#include <optional>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/LanguagesTraductions.h"
#include "game/data/TableAsset.h"

namespace game {

class DictionaryLanguage {
 public:
  static constexpr const char* kWhat = "translation table";
  static constexpr int kColumns = 3;

  // {"LanguagesDictionary": [{"key": "3stars", "Languages": ["es", "en", "pt"]}, ...]};
  // null when the list is missing (logged).
  static std::shared_ptr<DictionaryLanguage> FromJson(const nlohmann::json& doc, const std::string& file);

  KeyedTable<LanguagesTraductions> LanguagesDictionary;

  // Column `l` of the text under the key `text`; nothing, with a log line naming the table
  // file and the key, when the key or the column is missing.
  std::optional<std::string> Translate(const std::string& text, int l) const;
};

}  // namespace game

template <>
struct engine::FieldCodec<std::shared_ptr<const game::DictionaryLanguage>>
    : game::TableCodec<game::DictionaryLanguage> {};
