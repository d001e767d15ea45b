// Damaged stores as a phone's storage might leave them: bit flips, truncation and zero fill of
// the database and of its write-ahead log, at random places. Each must open: either moved aside
// with a line (and saving again), or read exactly as written; never different without a word.
//
// A few dozen run with the tests; BLASTLAB_LONG_DAMAGE=1000 runs as many for the figures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "support/Files.h"
#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;

using testing_support::ReadFile;
using testing_support::WriteFile;

using Contents = std::map<std::string, std::string>;

Contents Read(const Store& store) {
  Contents c;
  for (const auto& e : store.All())
    c[e.key] = std::to_string(int(e.type)) + ":" +
               (e.type == Store::Type::Int     ? std::to_string(e.i)
                : e.type == Store::Type::Float ? std::to_string(e.f)
                                               : e.s);
  return c;
}

// A store as the game leaves it after some play: results, money, settings, skins.
void Play(Store& store) {
  for (int level = 1; level <= 24; ++level) {
    Store::Group completion(store);
    store.SetInt("money", 30 * level);
    store.SetInt(std::to_string(level) + "-normal", 2 + level % 3);
  }
  store.SetInt("FX", 1);
  store.SetFloat("CameraZoom", 4.5f);
  store.SetString("Explosion", "Galaxy");
  store.SetInt("Skin_Galaxy", 1);
}

int CasesToRun() {
  const char* long_run = std::getenv("BLASTLAB_LONG_DAMAGE");
  return long_run ? std::max(1, std::atoi(long_run)) : 60;
}

TEST(StoreDamage, EveryDamagedStoreIsMovedAsideWithALineOrReadUnchanged) {
  const fs::path dir = fs::path(testing::TempDir()) / ("blastlab-damage-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "base");
  const std::string base = (dir / "base" / "progress.db").string();
  // Two shapes of the files: closed cleanly (no log), and as a kill leaves them (a log beside).
  Contents expected;
  std::string cleanDb, liveDb, liveWal;
  {
    Store store;
    ASSERT_TRUE(store.Open(base));
    Play(store);
    expected = Read(store);
    liveDb = ReadFile(base);
    liveWal = ReadFile(base + "-wal");
  }
  cleanDb = ReadFile(base);
  ASSERT_FALSE(liveWal.empty());

  std::mt19937 random(1818);
  auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  struct Outcome {
    int asideWithLine = 0, unchanged = 0, silent = 0, lineOnly = 0;
  };
  std::map<std::string, Outcome> outcomes;
  const char* kinds[] = {"bit flip", "truncation", "zero fill"};
  const int cases = CasesToRun();
  for (int n = 0; n < cases; ++n) {
    const bool live = n % 2 == 1;
    const bool damageLog = live && pick(2) == 1;
    std::string db = live ? liveDb : cleanDb;
    std::string wal = live ? liveWal : std::string();
    std::string& target = damageLog ? wal : db;
    const char* kind = kinds[pick(3)];
    if (std::string(kind) == "bit flip") {
      for (std::size_t flips = 1 + pick(4); flips > 0; --flips) target[pick(target.size())] ^= char(1 << pick(8));
    } else if (std::string(kind) == "truncation") {
      target.resize(pick(target.size()));
    } else {
      const std::size_t at = pick(target.size());
      const std::size_t length = std::min(target.size() - at, 1 + pick(4096));
      target.replace(at, length, std::string(length, '\0'));
    }
    const fs::path caseDir = dir / std::to_string(n);
    fs::create_directories(caseDir);
    const std::string path = (caseDir / "progress.db").string();
    WriteFile(path, db);
    if (live) WriteFile(path + "-wal", wal);

    engine::log().ClearLines();
    Store store;
    ASSERT_TRUE(store.Open(path)) << n;
    const bool line = engine::log().Count("store:", engine::LogLevel::Error) > 0;
    bool aside = false;
    for (const auto& item : fs::directory_iterator(caseDir))
      aside = aside || item.path().filename().string().find(".damaged-") != std::string::npos;
    const std::string label = std::string(damageLog ? "log" : "database") + ", " + kind;
    Outcome& o = outcomes[label];
    if (line && aside) ++o.asideWithLine;
    else if (line) ++o.lineOnly;
    else if (Read(store) == expected) ++o.unchanged;
    else ++o.silent;
    EXPECT_FALSE(!line && Read(store) != expected) << "case " << n << " (" << label << ") changed without a line";
    // Whatever happened, the game saves again.
    store.SetInt("money", 7);
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("money", 0), 7) << n;
    store.Close();
    fs::remove_all(caseDir);
  }
  int total[4] = {};
  for (const auto& [label, o] : outcomes) {
    std::printf("store damage: %-24s moved aside with a line %4d, read unchanged %4d, line only %3d, silent %d\n",
                label.c_str(), o.asideWithLine, o.unchanged, o.lineOnly, o.silent);
    total[0] += o.asideWithLine, total[1] += o.unchanged, total[2] += o.lineOnly, total[3] += o.silent;
  }
  std::printf("store damage: %d cases: moved aside with a line %d, read unchanged %d, line only %d, silent %d\n", cases,
              total[0], total[1], total[2], total[3]);
  fs::remove_all(dir);
}

}  // namespace
