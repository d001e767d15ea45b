#pragma once
// The on-device progress store: typed key/value pairs (unlocked levels, best scores, skins,
// settings) in one SQLite file. Reads come from a cache loaded at Open; every write is
// committed, synced and folded into the main file before it returns, so a kill at any moment
// keeps what was set and a lost write-ahead log loses nothing. Writes that belong together
// go in a group and land as one. A damaged file is moved aside with a log line and the game
// starts from its fallbacks. Never throws.
// Main-thread only; one Store per file.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
 public:
  enum class Type { Int = 0, Float = 1, String = 2 };

  // One key as listed by All(); only the member matching `type` is meaningful.
  struct Entry {
    std::string key;
    Type type = Type::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;
  };

  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens (creating if needed) the store at a file path, or ":memory:". Returns false if no
  // store could be opened; the Store then answers reads with fallbacks.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  // A missing key, or a key stored with another type, gives the fallback.
  int GetInt(const std::string& key, int fallback) const;
  float GetFloat(const std::string& key, float fallback) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  bool HasKey(const std::string& key) const;

  // A write replaces the key whatever its previous type. If it fails (disk full, read-only)
  // it is logged and the old value stays, on disk and in what reads return.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes made while a group is open (nested groups count as one) reach the file together
  // when the outermost group ends, or none of them does, and reads follow the file.
  void BeginGroup();
  void EndGroup();
  class Group {
   public:
    explicit Group(Store& store) : store_(store) { store_.BeginGroup(); }
    ~Group() { store_.EndGroup(); }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    Store& store_;
  };

  // For the app going to background: folds the write-ahead log into the main file.
  void Flush();

  // Every key in byte order of the key.
  std::vector<Entry> All() const;

 private:
  enum class OpenResult { Ok, Damaged, Failed };

  OpenResult TryOpen(const std::string& path, std::string& reason);
  void CloseDb(bool keepFilesAsTheyAre);
  OpenResult LoadRows(std::string& reason);
  OpenResult CheckSum(std::string& reason);
  // Runs one change with the checksum row beside it: one commit, or part of the open group.
  bool Change(const std::function<bool()>& apply, std::uint64_t sum, const char* verb, const std::string& key);
  void Write(const Entry& entry);
  bool CanWrite(const std::string& key);
  bool Run(sqlite3_stmt* statement, const char* verb, const std::string& key);
  // What a group must put back in the cache if it does not land.
  void RememberForUndo(const std::string& key);
  void UndoGroup();
  void Committed();
  void ReportFailure(int code, const char* verb, const std::string& key, const std::string& message);
  void ReportSuccess();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* upsertSum_ = nullptr;
  std::uint64_t sum_ = 0;       // XOR of every cached row's hash, as the file holds it
  std::uint64_t groupSum_ = 0;  // the sum when the open group began
  std::string path_;
  std::map<std::string, Entry, std::less<>> cache_;
  bool readOnly_ = false;
  bool warnedClosed_ = false;
  int groupDepth_ = 0;
  bool inTransaction_ = false;  // the outermost group's BEGIN succeeded
  bool groupFailed_ = false;    // a write of the open group failed: the rest are refused
  std::map<std::string, std::optional<Entry>, std::less<>> undo_;
  // Repeats of one failure (a full disk and a write per frame) are counted, not logged.
  int failingCode_ = 0;
  int suppressedFailures_ = 0;
};

}  // namespace engine
