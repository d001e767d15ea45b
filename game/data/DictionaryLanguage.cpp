/*
 * Loads the translations from JSON and picks one language column of a text. A row that is too
 * short is reported on loading but kept, so the bounds check in Translate is what protects its
 * absent columns.
 */
#include "game/data/DictionaryLanguage.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

std::shared_ptr<DictionaryLanguage> DictionaryLanguage::FromJson(const nlohmann::json& doc, const std::string& file) {
  auto table = std::make_shared<DictionaryLanguage>();
  TableReader reader(file);
  const bool ok = table->LanguagesDictionary.Read(
      doc, "LanguagesDictionary", reader,
      [](const nlohmann::json& item, const std::string& where, TableReader& r, LanguagesTraductions& out) {
        if (!r.TextList(item, where, "Languages", out.Languages)) return false;
        // Kept all the same: the columns it has still show, the others fail at lookup.
        if (out.Languages.size() < kColumns)
          r.Error(where + "/Languages", "has " + std::to_string(out.Languages.size()) + " columns, " +
                                            std::to_string(kColumns) + " are needed");
        return true;
      });
  return ok ? table : nullptr;
}

// The result is a copy, independent of the table. An empty translation is still a value, distinct
// from the nullopt of a failed lookup.
std::optional<std::string> DictionaryLanguage::Translate(const std::string& text, int l) const {
  const LanguagesTraductions* record = LanguagesDictionary.Get(text);
  if (!record) return std::nullopt;
  // In a row of two columns, 0 and 1 are returned, while 2 is logged and gives nullopt.
  if (l < 0 || static_cast<size_t>(l) >= record->Languages.size()) {
    engine::LogError(LanguagesDictionary.file(), ": the key '", text, "' has no language column ", l);
    return std::nullopt;
  }
  return record->Languages[static_cast<size_t>(l)];
}

}  // namespace game
