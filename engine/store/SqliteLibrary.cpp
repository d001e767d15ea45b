/*
 * Builds LoadSqlite from the header's function list; BLASTLAB_SQLITE_LIBRARY decides between an
 * opened library and a linked one.
 */
#include "engine/store/SqliteLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

#ifdef BLASTLAB_SQLITE_LIBRARY
BLASTLAB_OPENED_LIBRARY(LoadSqlite, BLASTLAB_SQLITE_FUNCTIONS, BLASTLAB_SQLITE_LIBRARY, "store")
#else
BLASTLAB_LINKED_LIBRARY(LoadSqlite, BLASTLAB_SQLITE_FUNCTIONS)
#endif

}  // namespace engine
