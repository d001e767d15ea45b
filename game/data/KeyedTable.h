#pragma once
// An authored, ordered list of (text key, record) pairs: looked up by exact key and walked
// in the order it was written. Keys are unique; a repeated key is an authoring error and
// the first one written counts. Read-only once loaded.
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"
#include "game/data/TableReader.h"

namespace game {

template <class Record>
class KeyedTable {
 public:
  using Entry = std::pair<std::string, Record>;
  // Reads one record's fields from its JSON object; false drops the entry (already logged).
  using RecordReader = std::function<bool(const nlohmann::json&, const std::string& where, TableReader&, Record&)>;

  // Reads the list named `list` of a table file, [{"key": "...", <record fields>}, ...].
  // Broken entries are logged and left out; false when there is no such list at all.
  bool Read(const nlohmann::json& doc, const std::string& list, TableReader& reader, const RecordReader& readRecord);

  // Quiet lookup, for tests of presence; null when the key is absent.
  const Record* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  // Lookup that the game's operations use: an absent key is an authoring error, logged with
  // the table's file and the key, and gives null so the asking operation stops.
  const Record* Get(const std::string& key) const;

  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  const std::string& file() const { return file_; }

 private:
  void Add(std::string key, Record record);

  std::string file_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

template <class Record>
bool KeyedTable<Record>::Read(const nlohmann::json& doc, const std::string& list, TableReader& reader,
                              const RecordReader& readRecord) {
  file_ = reader.file();
  return reader.Entries(doc, list, [&](const nlohmann::json& item, const std::string& where, std::string key) {
    if (index_.count(key)) {
      reader.Error(where + "/key", "the key '" + key + "' is already in the table; this entry is ignored");
      return;
    }
    Record record{};
    if (!readRecord(item, where, reader, record)) return;
    Add(std::move(key), std::move(record));
  });
}

template <class Record>
const Record* KeyedTable<Record>::Find(const std::string& key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

template <class Record>
const Record* KeyedTable<Record>::Get(const std::string& key) const {
  const Record* r = Find(key);
  if (!r) engine::LogError(file_.empty() ? std::string("table") : file_, ": no entry under the key '", key, "'");
  return r;
}

template <class Record>
void KeyedTable<Record>::Add(std::string key, Record record) {
  if (index_.count(key)) return;
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(record));
}

}  // namespace game
