// A store file as a damaged device might leave it: the input is the database file, and when
// its last byte is odd its second half is the write-ahead log beside it. Opening must never
// crash; whatever opens must read, write and reopen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace {

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  // In memory where the system offers it: every store write is synced, and disks are slow.
  static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              ("blastlab-fuzz-store-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "progress.db").string();
  const bool withLog = size > 1 && (data[size - 1] & 1) != 0;
  const std::size_t dbSize = withLog ? size / 2 : size;
  Write(path, data, dbSize);
  if (withLog) Write(path + "-wal", data + dbSize, size - dbSize);
  {
    engine::Store store;
    if (store.Open(path)) {
      for (const auto& entry : store.All()) store.GetString(entry.key, "");
      store.SetInt("money", store.GetInt("money", 0) + 10);
      {
        engine::Store::Group group(store);
        store.SetInt("1-normal", 4);
        store.SetString("Explosion", "Frost");
      }
      store.Close();
      store.Open(path);
    }
  }
  fs::remove_all(dir);
  return 0;
}
