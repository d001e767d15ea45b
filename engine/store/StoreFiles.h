#pragma once
// The files of a store on disk and how to tell a damaged one, as plain functions: the desktop
// store uses them at open, and a platform that keeps its own copy of the files (a browser's
// database) can check and set aside the same way.
#include <string>

namespace engine::store_files {

// Files SQLite keeps next to the database; they belong to it and move with it.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// What is wrong with the header of a database file, or empty when SQLite could read and
// write it. A missing or empty file is a new store, not a damaged one.
std::string DamagedHeader(const std::string& path);

// What is wrong with a write-ahead log in a way that would drop committed writes without a
// word, or empty when it is absent, empty, or only torn after its last commit (a kill in the
// middle of a write leaves that, and SQLite drops the torn part as it should).
std::string DamagedLog(const std::string& walPath);

// Whether an SQLite result code with its message means the file is damaged rather than out of
// reach (locked, no space, no permission).
bool IsDamageCode(int code, const std::string& message);

// Renames the database and its companions to `<path>.damaged-<unix time>[-n]`; the companions
// must go too, or a stale log would be replayed into the fresh file. Fills the name used.
bool MoveAside(const std::string& path, std::string& aside, std::string& problem);
// The same name scheme, copying instead: for a damaged log whose database is still good.
bool CopyAside(const std::string& path, std::string& aside, std::string& problem);

}  // namespace engine::store_files
