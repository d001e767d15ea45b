/*
 * Checks table records field by field while a table is being built. Entries walks the list and
 * hands good items to the visitor, which can call the field readers with the `where` it receives,
 * so that a problem is logged under its full path. Problems add to one running count and do not
 * throw, so a single pass can report several.
 */
#include "game/data/TableReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

void TableReader::Error(const std::string& where, const std::string& message) {
  // The count is never reset; it covers the reader's whole lifetime.
  ++errors_;
  engine::LogError(file_, ": ", where.empty() ? "/" : where, ": ", message);
}

bool TableReader::Text(const nlohmann::json& record, const std::string& where, const char* field, std::string& out) {
  const auto it = record.find(field);
  if (it == record.end() || !it->is_string()) {
    Error(where + "/" + field, "expected a text");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool TableReader::Int(const nlohmann::json& record, const std::string& where, const char* field, int& out) {
  const auto it = record.find(field);
  // A number written with a fraction, such as 3.0, is refused too.
  if (it == record.end() || !it->is_number_integer()) {
    Error(where + "/" + field, "expected an integer");
    return false;
  }
  // Read wide first: 3000000000 is then rejected by the range test instead of being changed by the
  // narrowing to int.
  const auto value = it->get<long long>();
  if (value < -1000000000LL || value > 1000000000LL) {
    Error(where + "/" + field, "integer out of range");
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool TableReader::TextList(const nlohmann::json& record, const std::string& where, const char* field,
                           std::vector<std::string>& out) {
  const auto it = record.find(field);
  if (it == record.end() || !it->is_array()) {
    Error(where + "/" + field, "expected a list of texts");
    return false;
  }
  // Collected aside so that a bad item halfway through leaves `out` untouched.
  std::vector<std::string> texts;
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& item = (*it)[i];
    if (!item.is_string()) {
      Error(where + "/" + field + "/" + std::to_string(i), "expected a text");
      return false;
    }
    texts.push_back(item.get<std::string>());
  }
  out = std::move(texts);
  return true;
}

bool TableReader::Entries(const nlohmann::json& doc, const std::string& list, const EntryVisitor& entry) {
  // The document may be an array or a plain value, so its kind is tested before the name is looked
  // up.
  const auto it = doc.is_object() ? doc.find(list) : doc.end();
  if (!doc.is_object() || it == doc.end() || !it->is_array()) {
    Error("/", "expected an object holding the list \"" + list + "\"");
    return false;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& item = (*it)[i];
    const std::string where = "/" + list + "/" + std::to_string(i);
    if (!item.is_object()) {
      Error(where, "expected an entry {\"key\": ...}");
      continue;
    }
    std::string key;
    // Text has already logged the problem, so the entry is just skipped.
    if (!Text(item, where, "key", key)) continue;
    if (key.empty()) {
      Error(where + "/key", "a key may not be empty");
      continue;
    }
    entry(item, where, std::move(key));
  }
  // True even if entries were skipped or the list is empty; errors() tells whether something was
  // wrong.
  return true;
}

}  // namespace game
