#pragma once
// Where progress is kept between runs, and making a write outlive the program. On the
// desktop that is the user's data folder and a synced file is enough; in the browser the
// folder lives in memory and is copied into the page's IndexedDB after each write.
#include <string>

namespace engine {

class PersistentStorage {
 public:
  // The folder for the store and the log: SDL's per-user folder on the desktop,
  // "blastlab-data" when SDL names none; "/data" in the browser, which the page's loader
  // fills from IndexedDB before the game starts.
  static std::string DataFolder();
  // Called after every committed write. Browser: starts copying the data folder into
  // IndexedDB (one copy at a time; a write during a copy starts another after it).
  // Desktop: nothing, the write is already on disk.
  static void Persist();
};

}  // namespace engine
