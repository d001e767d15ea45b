#pragma once
// Reads the records of one content table file and reports what is wrong with them: one log
// line per problem, naming the file and the JSON path of the value ("/FXDictionary/2/clip").
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class TableReader {
 public:
  explicit TableReader(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  int errors() const { return errors_; }

  void Error(const std::string& where, const std::string& message);

  // Field readers for a record at `where`; false (with a line) when the field is missing
  // or of another type. `out` is left as it was then.
  bool Text(const nlohmann::json& record, const std::string& where, const char* field, std::string& out);
  bool Int(const nlohmann::json& record, const std::string& where, const char* field, int& out);
  bool TextList(const nlohmann::json& record, const std::string& where, const char* field,
                std::vector<std::string>& out);

  // Walks the list named `list` of a table file, [{"key": "...", ...}, ...]: `entry` gets
  // each object with a non-empty key; the others are logged and skipped. False when the
  // file holds no such list.
  using EntryVisitor = std::function<void(const nlohmann::json& item, const std::string& where, std::string key)>;
  bool Entries(const nlohmann::json& doc, const std::string& list, const EntryVisitor& entry);

 private:
  std::string file_;
  int errors_ = 0;
};

}  // namespace game
