#pragma once
// SQLite is loaded when the store first opens (the progress file opens on first use), not with
// the program: mapping and relocating it was part of every start, before the first frame. In
// the engine the SQLite functions the store calls are these pointers of the same names (found
// before the library's own declarations by the engine's code); LoadSqlite() sets them, to the
// library's functions where it is linked in (the browser build). Until then they are null, and
// nothing calls them: every call needs an open database or a statement made from one.
#include <sqlite3.h>

namespace engine {

// clang-format off  (one function a line; the formatter has no stable layout for this list)
#define BLASTLAB_SQLITE_FUNCTIONS(X) \
  X(sqlite3_bind_double)             \
  X(sqlite3_bind_int)                \
  X(sqlite3_bind_int64)              \
  X(sqlite3_bind_null)               \
  X(sqlite3_bind_text64)             \
  X(sqlite3_busy_timeout)            \
  X(sqlite3_clear_bindings)          \
  X(sqlite3_close_v2)                \
  X(sqlite3_column_bytes)            \
  X(sqlite3_column_double)           \
  X(sqlite3_column_int64)            \
  X(sqlite3_column_text)             \
  X(sqlite3_column_type)             \
  X(sqlite3_db_config)               \
  X(sqlite3_db_readonly)             \
  X(sqlite3_errmsg)                  \
  X(sqlite3_errstr)                  \
  X(sqlite3_exec)                    \
  X(sqlite3_extended_result_codes)   \
  X(sqlite3_finalize)                \
  X(sqlite3_get_autocommit)          \
  X(sqlite3_open_v2)                 \
  X(sqlite3_prepare_v2)              \
  X(sqlite3_prepare_v3)              \
  X(sqlite3_reset)                   \
  X(sqlite3_step)                    \
  X(sqlite3_wal_checkpoint_v2)
// clang-format on

#define BLASTLAB_SQLITE_POINTER(name) extern decltype(&::name) name;
BLASTLAB_SQLITE_FUNCTIONS(BLASTLAB_SQLITE_POINTER)
#undef BLASTLAB_SQLITE_POINTER

// Loads the library and sets the functions, once per process; false, with one log line,
// when it cannot be loaded.
bool LoadSqlite();

}  // namespace engine
