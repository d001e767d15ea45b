#include "engine/store/Store.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/store/SqliteLibrary.h"
#include "engine/store/StoreFiles.h"

namespace engine {

namespace {

// WITHOUT ROWID: the key is the only lookup, so the table is its own index.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";
const char* const kSelectAll = "SELECT key, type, ival, fval, sval FROM kv";
const char* const kUpsert = "INSERT OR REPLACE INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)";
const char* const kDeleteOne = "DELETE FROM kv WHERE key = ?1";
const char* const kDeleteAll = "DELETE FROM kv";
// SQLite keeps no checksum of what a row holds; one of every row the game reads sits beside
// them, so a flipped bit in a value is damage found at open, not a silently changed save.
const char* const kSumSchema =
    "CREATE TABLE IF NOT EXISTS kvsum(id INTEGER PRIMARY KEY CHECK(id = 1), sum INTEGER NOT NULL)";
const char* const kUpsertSum = "INSERT OR REPLACE INTO kvsum(id, sum) VALUES(1, ?1)";
const char* const kSelectSum = "SELECT sum FROM kvsum WHERE id = 1";

// Longest quick_check line quoted in the log.
constexpr std::size_t kMaxReason = 200;

// A file that opens and checks fine but whose table does not fit this game's statements.
bool IsForeign(int code) { return (code & 0xff) == SQLITE_ERROR; }

using store_files::IsDamageCode;

bool IsFileBacked(const std::string& path) { return !path.empty() && path != ":memory:"; }

std::string ErrorText(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text + " (code " + std::to_string(code) + ")";
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// One row's share of the checksum; rows combine by XOR, so a change updates it in O(1).
std::uint64_t RowHash(const Store::Entry& e) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  mix(e.key.data(), e.key.size());
  const unsigned char type = static_cast<unsigned char>(e.type) | 0x80;
  mix(&type, 1);
  switch (e.type) {
    case Store::Type::Int: {
      const std::uint32_t v = static_cast<std::uint32_t>(e.i);
      mix(&v, sizeof v);
      break;
    }
    case Store::Type::Float: {
      // As the file gives it back: SQLite keeps NaN as NULL and -0 as 0.
      const float f = std::isnan(e.f) ? std::numeric_limits<float>::quiet_NaN() : (e.f == 0 ? 0.0f : e.f);
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      mix(&bits, sizeof bits);
      break;
    }
    case Store::Type::String: mix(e.s.data(), e.s.size()); break;
  }
  // A final scramble, so rows that differ little do not cancel out.
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ull;
  h ^= h >> 27;
  return h;
}

bool SameValue(const Store::Entry& a, const Store::Entry& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case Store::Type::Int: return a.i == b.i;
    case Store::Type::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;  // NaN and -0 too
    case Store::Type::String: return a.s == b.s;
  }
  return false;
}

// Runs one statement that needs no parameters, keeping its first result row as text.
int ExecOne(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first && firstRow) *firstRow = ColumnString(statement, 0);
    first = false;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

Store::~Store() { Close(); }

bool Store::Open(const std::string& path) {
  Close();
  path_ = path;
  warnedClosed_ = false;

  if (!LoadSqlite()) {
    LogError("store: cannot open ", path, ": no database library; progress will not be saved");
    return false;
  }
  std::string reason;
  OpenResult result = OpenResult::Ok;
  if (IsFileBacked(path)) {
    // Checked before SQLite reads them: some header damage it takes for a file of another
    // version (read-only for good, or refused), and a damaged log it drops without a word.
    reason = store_files::DamagedHeader(path);
    if (!reason.empty()) result = OpenResult::Damaged;
    const std::string logProblem = result == OpenResult::Ok ? store_files::DamagedLog(path + "-wal") : std::string();
    if (!logProblem.empty()) {
      std::string aside, problem;
      if (store_files::CopyAside(path, aside, problem))
        LogError("store: ", path, ": ", logProblem, "; kept a copy at ", aside,
                 " and went on from what the main file and the log's sound part hold");
      else LogError("store: ", path, ": ", logProblem, "; could not keep a copy (", problem, ")");
    }
  }
  if (result == OpenResult::Ok) result = TryOpen(path, reason);
  if (result == OpenResult::Damaged && IsFileBacked(path)) {
    CloseDb(true);
    std::string aside, problem;
    if (!store_files::MoveAside(path, aside, problem)) {
      LogError("store: ", path, " is damaged (", reason, ") and could not be moved aside (", problem,
               "); progress will not be saved");
      return false;
    }
    LogError("store: ", path, " is damaged (", reason, "); moved it to ", aside, " and started an empty store");
    result = TryOpen(path, reason);
    PersistentStorage::Persist();
  }
  if (result != OpenResult::Ok) {
    CloseDb(false);
    LogError("store: cannot open ", path, ": ", reason, "; progress will not be saved");
    return false;
  }
  LogInfo("store: opened ", path, " with ", cache_.size(), " keys", readOnly_ ? " (read-only)" : "");
  return true;
}

Store::OpenResult Store::TryOpen(const std::string& path, std::string& reason) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = ErrorText(db_, rc);
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Only this process uses the file; a short wait covers a tool peeking at it.
  sqlite3_busy_timeout(db_, 250);

  // The check reads every page, which is what turns up a damaged or foreign file.
  std::string problem;
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
      std::string line = ColumnString(check, 0);
      if (line != "ok" && problem.empty()) problem = line.substr(0, kMaxReason);
    }
  }
  if (rc != SQLITE_OK && rc != SQLITE_DONE) reason = ErrorText(db_, rc);
  sqlite3_finalize(check);
  if (rc != SQLITE_OK && rc != SQLITE_DONE)
    return IsDamageCode(rc, sqlite3_errmsg(db_)) ? OpenResult::Damaged : OpenResult::Failed;
  if (!problem.empty()) {
    reason = "quick_check: " + problem;
    return OpenResult::Damaged;
  }

  // Another program's table named kv is foreign: find out before touching the file.
  std::string tables;
  rc = ExecOne(db_, "SELECT count(*) FROM sqlite_master WHERE name = 'kv'", &tables);
  if (rc == SQLITE_OK && tables != "0") {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &probe, nullptr);
    if (rc != SQLITE_OK) reason = "not a store this game can use: " + ErrorText(db_, rc);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK)
      return IsDamageCode(rc, sqlite3_errmsg(db_)) || IsForeign(rc) ? OpenResult::Damaged : OpenResult::Failed;
  } else if (rc != SQLITE_OK) {
    reason = ErrorText(db_, rc);
    return IsDamageCode(rc, sqlite3_errmsg(db_)) ? OpenResult::Damaged : OpenResult::Failed;
  }

  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  // A file this process may write that SQLite still opens read-only says so from its header.
  if (readOnly_ && IsFileBacked(path) && ::access(path.c_str(), W_OK) == 0) {
    reason = "SQLite opens it read-only though the file is writable";
    return OpenResult::Damaged;
  }
  if (!readOnly_) {
    std::string mode;
    rc = ExecOne(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc == SQLITE_OK && mode != "wal" && IsFileBacked(path))
      LogWarning("store: ", path, " stays in journal mode '", mode, "'; writes are still synced");
    // FULL syncs the log on every commit, so a returned write survives a kill or power cut.
    if (rc == SQLITE_OK) rc = ExecOne(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = ExecOne(db_, kSchema);
    if (rc == SQLITE_OK) rc = ExecOne(db_, kSumSchema);
    if (rc != SQLITE_OK) {
      reason = ErrorText(db_, rc);
      return IsDamageCode(rc, sqlite3_errmsg(db_)) || IsForeign(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
  } else {
    LogWarning("store: ", path, " is read-only; progress will not be saved");
  }

  // In a read-only file without our table these fail; reads give fallbacks, writes log.
  const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
  sqlite3_stmt** targets[] = {&upsert_, &deleteOne_, &deleteAll_, &upsertSum_};
  const char* sql[] = {kUpsert, kDeleteOne, kDeleteAll, kUpsertSum};
  for (int n = 0; n < 4; ++n) {
    rc = sqlite3_prepare_v3(db_, sql[n], -1, persistent, targets[n], nullptr);
    if (rc != SQLITE_OK && !readOnly_) {
      reason = "not a store this game can use: " + ErrorText(db_, rc);
      return IsDamageCode(rc, sqlite3_errmsg(db_)) || IsForeign(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
  }
  return LoadRows(reason);
}

Store::OpenResult Store::LoadRows(std::string& reason) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    if (readOnly_) return OpenResult::Ok;  // no table yet: nothing was ever saved
    reason = "not a store this game can use: " + ErrorText(db_, rc);
    return IsDamageCode(rc, sqlite3_errmsg(db_)) || IsForeign(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  int odd = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    Entry entry;
    entry.key = ColumnString(select, 0);
    const sqlite3_int64 type = sqlite3_column_int64(select, 1);
    bool good = false;
    if (type == static_cast<int>(Type::Int) && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(select, 2);
      good = value >= INT_MIN && value <= INT_MAX;
      entry.type = Type::Int;
      entry.i = static_cast<int>(value);
    } else if (type == static_cast<int>(Type::Float)) {
      // SQLite keeps NaN as NULL.
      const int column = sqlite3_column_type(select, 3);
      const double value =
          column == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(select, 3);
      good = (column == SQLITE_FLOAT || column == SQLITE_INTEGER || column == SQLITE_NULL) &&
             !(std::isfinite(value) && std::fabs(value) > FLT_MAX);  // out of range would not convert
      entry.type = Type::Float;
      entry.f = good ? static_cast<float>(value) : 0.0f;
    } else if (type == static_cast<int>(Type::String) && sqlite3_column_type(select, 4) == SQLITE_TEXT) {
      good = true;
      entry.type = Type::String;
      entry.s = ColumnString(select, 4);
    }
    if (good) {
      std::string key = entry.key;
      cache_.insert_or_assign(std::move(key), std::move(entry));
    } else {
      ++odd;
    }
  }
  if (rc != SQLITE_DONE) reason = ErrorText(db_, rc);
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return IsDamageCode(rc, sqlite3_errmsg(db_)) ? OpenResult::Damaged : OpenResult::Failed;
  if (odd > 0)
    LogWarning("store: ", path_, " has ", odd, " row(s) this game cannot read; those keys read as fallbacks");
  return CheckSum(reason);
}

Store::OpenResult Store::CheckSum(std::string& reason) {
  sum_ = 0;
  for (const auto& [key, entry] : cache_) sum_ ^= RowHash(entry);
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectSum, -1, &select, nullptr);
  if (rc != SQLITE_OK) return OpenResult::Ok;  // read-only and from before the checksum: nothing to compare
  rc = sqlite3_step(select);
  const bool found = rc == SQLITE_ROW;
  const auto stored = found ? static_cast<std::uint64_t>(sqlite3_column_int64(select, 0)) : 0;
  sqlite3_finalize(select);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    reason = ErrorText(db_, rc);
    return IsDamageCode(rc, sqlite3_errmsg(db_)) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (found && stored != sum_) {
    reason = "what its rows hold does not match their checksum";
    return OpenResult::Damaged;
  }
  // A store from before the checksum gets one now.
  if (!found && upsertSum_ && !readOnly_) {
    sqlite3_bind_int64(upsertSum_, 1, static_cast<sqlite3_int64>(sum_));
    if (!Run(upsertSum_, "save", "the checksum")) return OpenResult::Failed;
  }
  return OpenResult::Ok;
}

void Store::Close() {
  if (db_ && suppressedFailures_ > 0)
    LogWarning("store: ", suppressedFailures_, " more writes to ", path_, " failed before it was closed");
  CloseDb(false);
  warnedClosed_ = false;
}

void Store::CloseDb(bool keepFilesAsTheyAre) {
  for (sqlite3_stmt** statement : {&upsert_, &deleteOne_, &deleteAll_, &upsertSum_}) {
    if (*statement) sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) {
    // Closing checkpoints the log into the main file; a damaged file is kept as found.
    if (keepFilesAsTheyAre) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  cache_.clear();
  readOnly_ = false;
  sum_ = 0;
  groupDepth_ = 0;
  inTransaction_ = false;
  groupFailed_ = false;
  undo_.clear();
  failingCode_ = 0;
  suppressedFailures_ = 0;
}

int Store::GetInt(const std::string& key, int fallback) const {
  const auto it = cache_.find(key);
  return it != cache_.end() && it->second.type == Type::Int ? it->second.i : fallback;
}

float Store::GetFloat(const std::string& key, float fallback) const {
  const auto it = cache_.find(key);
  return it != cache_.end() && it->second.type == Type::Float ? it->second.f : fallback;
}

std::string Store::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = cache_.find(key);
  return it != cache_.end() && it->second.type == Type::String ? it->second.s : fallback;
}

bool Store::HasKey(const std::string& key) const { return cache_.find(key) != cache_.end(); }

void Store::SetInt(const std::string& key, int value) {
  Entry entry;
  entry.key = key;
  entry.type = Type::Int;
  entry.i = value;
  Write(entry);
}

void Store::SetFloat(const std::string& key, float value) {
  Entry entry;
  entry.key = key;
  entry.type = Type::Float;
  entry.f = value;
  Write(entry);
}

void Store::SetString(const std::string& key, const std::string& value) {
  Entry entry;
  entry.key = key;
  entry.type = Type::String;
  entry.s = value;
  Write(entry);
}

void Store::Write(const Entry& entry) {
  if (!CanWrite(entry.key)) return;
  // Menus set the same value every frame; what the cache holds is already on disk.
  const auto it = cache_.find(entry.key);
  if (it != cache_.end() && SameValue(it->second, entry)) return;
  if (groupFailed_) {
    ReportFailure(SQLITE_ABORT, "save", entry.key, "an earlier write of its group failed");
    return;
  }
  RememberForUndo(entry.key);

  if (upsert_) {
    int rc = sqlite3_bind_text64(upsert_, 1, entry.key.data(), entry.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(entry.type));
    if (rc == SQLITE_OK)
      rc = entry.type == Type::Int ? sqlite3_bind_int(upsert_, 3, entry.i) : sqlite3_bind_null(upsert_, 3);
    if (rc == SQLITE_OK)
      rc = entry.type == Type::Float ? sqlite3_bind_double(upsert_, 4, entry.f) : sqlite3_bind_null(upsert_, 4);
    if (rc == SQLITE_OK)
      rc = entry.type == Type::String
               ? sqlite3_bind_text64(upsert_, 5, entry.s.data(), entry.s.size(), SQLITE_STATIC, SQLITE_UTF8)
               : sqlite3_bind_null(upsert_, 5);
    if (rc != SQLITE_OK) {
      const std::string message = ErrorText(db_, rc);
      sqlite3_clear_bindings(upsert_);
      ReportFailure(rc, "save", entry.key, message);
      return;
    }
  }
  const std::uint64_t sum = sum_ ^ (it != cache_.end() ? RowHash(it->second) : 0) ^ RowHash(entry);
  if (!Change([this, &entry] { return Run(upsert_, "save", entry.key); }, sum, "save", entry.key)) return;
  if (it != cache_.end()) it->second = entry;
  else cache_.emplace(entry.key, entry);
  Committed();
}

bool Store::Change(const std::function<bool()>& apply, std::uint64_t sum, const char* verb, const std::string& key) {
  if (readOnly_ || !upsertSum_) return apply();  // fails and says why
  const bool alone = !inTransaction_;
  if (alone) {
    const int rc = ExecOne(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
      ReportFailure(rc, verb, key, ErrorText(db_, rc));
      return false;
    }
  }
  if (!apply()) return false;  // rolled back by Run
  sqlite3_bind_int64(upsertSum_, 1, static_cast<sqlite3_int64>(sum));
  if (!Run(upsertSum_, verb, key)) return false;
  if (alone) {
    const int rc = ExecOne(db_, "COMMIT");
    if (rc != SQLITE_OK) {
      const std::string message = ErrorText(db_, rc);
      if (!sqlite3_get_autocommit(db_)) ExecOne(db_, "ROLLBACK");
      ReportFailure(rc, verb, key, message);
      return false;
    }
    ReportSuccess();
  }
  sum_ = sum;
  return true;
}

void Store::DeleteKey(const std::string& key) {
  if (!CanWrite(key)) return;
  // Run even for a key not in the cache: a row this game could not read is removed too.
  if (deleteOne_) {
    const int rc = sqlite3_bind_text64(deleteOne_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) {
      ReportFailure(rc, "delete", key, ErrorText(db_, rc));
      return;
    }
  }
  if (groupFailed_) return ReportFailure(SQLITE_ABORT, "delete", key, "an earlier write of its group failed");
  RememberForUndo(key);
  const auto it = cache_.find(key);
  const std::uint64_t sum = sum_ ^ (it != cache_.end() ? RowHash(it->second) : 0);
  if (Change([this, &key] { return Run(deleteOne_, "delete", key); }, sum, "delete", key)) {
    cache_.erase(key);
    Committed();
  }
}

void Store::DeleteAll() {
  if (!CanWrite("*")) return;
  if (groupFailed_) return ReportFailure(SQLITE_ABORT, "delete", "*", "an earlier write of its group failed");
  for (const auto& [key, entry] : cache_) RememberForUndo(key);
  if (Change([this] { return Run(deleteAll_, "delete", "*"); }, 0, "delete", "*")) {
    cache_.clear();
    Committed();
  }
}

void Store::BeginGroup() {
  if (groupDepth_++ > 0 || !db_ || readOnly_) return;
  groupFailed_ = false;
  undo_.clear();
  groupSum_ = sum_;
  const int rc = ExecOne(db_, "BEGIN IMMEDIATE");
  inTransaction_ = rc == SQLITE_OK;
  // Without a transaction the writes still land, each on its own.
  if (!inTransaction_) LogWarning("store: could not start a group in ", path_, ": ", ErrorText(db_, rc));
}

void Store::EndGroup() {
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  const bool wasInTransaction = inTransaction_;
  inTransaction_ = false;
  if (groupFailed_ || !db_ || !wasInTransaction) {
    if (groupFailed_) UndoGroup();
    groupFailed_ = false;
    undo_.clear();
    return;
  }
  const int rc = ExecOne(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    const std::string message = ErrorText(db_, rc);
    if (!sqlite3_get_autocommit(db_)) ExecOne(db_, "ROLLBACK");
    UndoGroup();
    ReportFailure(rc, "save", "a group of " + std::to_string(undo_.size()) + " keys", message);
  } else {
    ReportSuccess();
    Committed();
  }
  undo_.clear();
}

void Store::RememberForUndo(const std::string& key) {
  if (!inTransaction_ || undo_.count(key)) return;
  const auto it = cache_.find(key);
  undo_.emplace(key, it == cache_.end() ? std::nullopt : std::optional<Entry>(it->second));
}

void Store::UndoGroup() {
  sum_ = groupSum_;
  for (auto& [key, before] : undo_) {
    if (before) cache_.insert_or_assign(key, *before);
    else cache_.erase(key);
  }
}

void Store::Committed() {
  if (inTransaction_) return;  // the group's end commits and folds it in
  // Folded into the main file at once: a log lost or damaged later costs nothing.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) LogWarning("store: could not checkpoint ", path_, ": ", ErrorText(db_, rc));
  // Where the file system is only memory (a browser), the committed file is copied out now.
  PersistentStorage::Persist();
}

void Store::Flush() {
  if (!db_ || readOnly_) return;
  // Every write is already synced; this folds the log into the main file and empties it.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) LogWarning("store: could not checkpoint ", path_, ": ", ErrorText(db_, rc));
  else PersistentStorage::Persist();
}

std::vector<Store::Entry> Store::All() const {
  std::vector<Entry> entries;
  entries.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) entries.push_back(entry);
  return entries;
}

bool Store::CanWrite(const std::string& key) {
  if (db_) return true;
  if (!warnedClosed_) {
    LogError("store: not open", path_.empty() ? std::string() : " (" + path_ + ")", "; '", key,
             "' and later writes are not saved");
    warnedClosed_ = true;
  }
  return false;
}

bool Store::Run(sqlite3_stmt* statement, const char* verb, const std::string& key) {
  if (!statement) {
    ReportFailure(SQLITE_READONLY, verb, key, "the file is read-only");
    return false;
  }
  const int rc = sqlite3_step(statement);
  const std::string message = rc == SQLITE_DONE ? std::string() : ErrorText(db_, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) {
    // A failed statement rolls itself back; in a group the whole group goes, and what
    // reads return goes back with it.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (inTransaction_) {
      groupFailed_ = true;
      inTransaction_ = false;
      UndoGroup();
      undo_.clear();
    }
    ReportFailure(rc, verb, key, message);
    return false;
  }
  // Inside a transaction only its commit tells whether the write landed.
  if (sqlite3_get_autocommit(db_)) ReportSuccess();
  return true;
}

void Store::ReportFailure(int code, const char* verb, const std::string& key, const std::string& message) {
  if (code == failingCode_) {
    ++suppressedFailures_;
    return;
  }
  failingCode_ = code;
  LogError("store: could not ", verb, " '", key, "' in ", path_, ": ", message, "; keeping the previous value");
}

void Store::ReportSuccess() {
  if (failingCode_ == 0) return;
  LogInfo("store: writes to ", path_, " work again (", suppressedFailures_, " more had failed)");
  failingCode_ = 0;
  suppressedFailures_ = 0;
}

}  // namespace engine
