/*
 * Exercises the key-value store against real files: values are written, the file is closed,
 * copied, damaged or left by a dying process, and then it is opened again. The fixture gives each
 * test its own directory and a cleared log, and the helpers build files from raw bytes or plain
 * SQL. A test judges three things together: the values read back, the number of error lines, and
 * which files were moved aside. Where a process has to be killed or limited, a forked child does
 * the work and the parent inspects the file afterwards.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Store;

using testing_support::ReadFile;
using testing_support::WriteFile;

// A given seed yields the same bytes on every run, so a failing damage case can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Runs SQL on a file directly, to build files the game itself would never write.
void RawSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // An ASSERT in a helper returns from the helper only; the calling test carries on with whatever
  // file exists by then.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // SQLite leaves the message null on success, and freeing null does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store with enough rows to span many pages, closed cleanly.
void MakeFullStore(const std::string& path) {
  Store store;
  ASSERT_TRUE(store.Open(path));
  {
    Store::Group rows(store);  // one commit: a fold into the main file per row would be slow
    for (int n = 0; n < 400; ++n) store.SetString("level." + std::to_string(n), std::string(60, char('a' + n % 26)));
  }
  // The group has ended with its scope by now, so its commit is made before the store closes.
  store.Close();
  // Damage cases overwrite from page 3 on or cut the file in half, and count in pages of 4096
  // bytes. A file of only a few pages would leave them little to hit.
  ASSERT_GT(fs::file_size(path), 8u * 4096u);
}

// Gives each test an empty directory, a database path inside it that does not exist yet, and a log
// without lines from earlier tests.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, the counter keeps the tests
    // within one program apart.
    dir_ = fs::temp_directory_path() / ("blastlab-store-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "progress.db").string();
    // The log belongs to the whole process, so lines left by an earlier test would otherwise be
    // counted by ErrorLines.
    engine::log().ClearLines();
  }
  void TearDown() override {
    // With an error code the removal cannot throw, so a file that will not go away does not fail
    // the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Lists the databases moved aside for one path, not their companions, so one incident counts as
  // one even when a log went along. The prefix holds the file name, which keeps several databases
  // in the directory apart. Only dir_ itself is searched, so the path has to lie directly in it.
  std::vector<fs::path> DamagedFilesOf(const std::string& path) const {
    std::vector<fs::path> found;
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& item : fs::directory_iterator(dir_)) {
      const std::string name = item.path().filename().string();
      const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      // Searching backwards from position 0 can match only at the start, which makes this a test
      // for the prefix.
      if (name.rfind(prefix, 0) == 0 && !companion) found.push_back(item.path());
    }
    return found;
  }

  // Tests compare this with an exact number, so a repeated complaint fails as surely as a missing
  // one. Those that cause lines while preparing clear the log first.
  int ErrorLines() const { return engine::log().Count("store", LogLevel::Error); }

  fs::path dir_;
  std::string path_;
};

TEST_F(StoreTest, ValuesOfEveryTypeSurviveCloseAndReopen) {
  const int ints[] = {INT_MIN, -1, 0, 1, INT_MAX};
  // A float widens to SQLite's 8-byte REAL without loss, so even 0.1f and the smallest denormal
  // must come back exactly equal, not merely close.
  const float floats[] = {0.1f,
                          -3.75f,
                          FLT_MAX,
                          -FLT_MAX,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The length 10 counts the nul inside the text: 3 + 1 + 6. Without it the string would end after
  // three characters and the case would prove nothing.
  const std::string strings[] = {"",           "red",
                                 "two\nlines", std::string("nul\0inside", 10),
                                 "ключ 日本",  std::string(200000, 'x')};  // the last spans overflow pages
  {
    Store store;
    ASSERT_TRUE(store.Open(path_));
    for (int n = 0; n < 5; ++n) store.SetInt("int." + std::to_string(n), ints[n]);
    for (int n = 0; n < 7; ++n) store.SetFloat("float." + std::to_string(n), floats[n]);
    for (int n = 0; n < 6; ++n) store.SetString("string." + std::to_string(n), strings[n]);
    // SQLite stores a bound NaN as NULL, so this value needs care of its own. It also stands apart
    // from the array because NaN never equals itself and must be checked with isnan.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }  // the destructor closes
  Store store;
  ASSERT_TRUE(store.Open(path_));
  for (int n = 0; n < 5; ++n) EXPECT_EQ(store.GetInt("int." + std::to_string(n), 42), ints[n]) << n;
  for (int n = 0; n < 7; ++n) EXPECT_EQ(store.GetFloat("float." + std::to_string(n), 42.0f), floats[n]) << n;
  for (int n = 0; n < 6; ++n) EXPECT_EQ(store.GetString("string." + std::to_string(n), "fb"), strings[n]) << n;
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
  // 5 ints, 7 floats, 6 strings and the NaN make 19.
  EXPECT_EQ(store.All().size(), 19u);

  // Overwrites and a flush reach the file too.
  store.SetInt("int.0", 5);
  store.SetString("string.1", "blue");
  store.Flush();
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("int.0", 0), 5);
  EXPECT_EQ(store.GetString("string.1", ""), "blue");

  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_TRUE(DamagedFilesOf(path_).empty());
}

TEST_F(StoreTest, MissingKeysAndOtherTypesGiveTheFallback) {
  {
    // Written and closed first, so the types checked below are those read from the file.
    Store store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");
  }
  Store store;
  ASSERT_TRUE(store.Open(path_));
  // Each key answers only to its own type; "7" is not read as a number.
  EXPECT_EQ(store.GetInt("i", -1), 5);
  EXPECT_EQ(store.GetFloat("i", -1.5f), -1.5f);
  EXPECT_EQ(store.GetString("i", "fb"), "fb");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetFloat("f", -1.5f), 2.5f);
  EXPECT_EQ(store.GetString("f", "fb"), "fb");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.5f), -1.5f);
  EXPECT_EQ(store.GetString("s", "fb"), "7");
  EXPECT_EQ(store.GetInt("missing", -1), -1);
  EXPECT_EQ(store.GetFloat("missing", -1.5f), -1.5f);
  EXPECT_EQ(store.GetString("missing", "fb"), "fb");
  EXPECT_TRUE(store.HasKey("i"));
  EXPECT_TRUE(store.HasKey("f"));
  EXPECT_TRUE(store.HasKey("s"));
  EXPECT_FALSE(store.HasKey("missing"));
  // Keys differ by case: "i" exists, "I" does not.
  EXPECT_FALSE(store.HasKey("I"));
}

TEST_F(StoreTest, WritingAnotherTypeReplacesTheKey) {
  Store store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("skin", 3);
  store.SetString("skin", "gold");
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("skin", -1), -1);
  EXPECT_EQ(store.GetString("skin", ""), "gold");
  const auto all = store.All();
  // One entry means the string took the place of the int; had both stayed, a later read could pick
  // either type.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].type, Store::Type::String);
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  Store store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "3");
  store.DeleteKey("b");
  // Deleting a key that was never set has to pass quietly; the error count at the end covers it.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("b"));
  store.Close();

  ASSERT_TRUE(store.Open(path_));
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetFloat("b", 9.0f), 9.0f);
  EXPECT_TRUE(store.HasKey("c"));
  store.DeleteAll();
  EXPECT_TRUE(store.All().empty());
  store.Close();

  // The empty list above came from the open store; this second opening shows that the wipe reached
  // the file as well.
  ASSERT_TRUE(store.Open(path_));
  EXPECT_TRUE(store.All().empty());
  store.SetInt("a", 10);  // still writable after wiping
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("a", 0), 10);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(StoreTest, AllListsEveryKeyInOrderWithItsType) {
  Store store;
  ASSERT_TRUE(store.Open(path_));
  store.SetFloat("b", 0.5f);
  store.SetInt("a", 1);
  store.SetString("c", "cherry");
  store.SetInt("B", 2);
  store.SetInt("a1", 3);
  // The first pass reads the store just written, then closes and opens it at the end of the loop
  // body, so the second pass puts the same questions to the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
    const auto all = store.All();
    ASSERT_EQ(all.size(), 5u);
    // Order goes by byte value: "B" is 0x42 and comes before "a" at 0x61, and "a" comes before the
    // longer "a1".
    EXPECT_EQ(all[0].key, "B");
    EXPECT_EQ(all[0].i, 2);
    EXPECT_EQ(all[1].key, "a");
    EXPECT_EQ(all[1].type, Store::Type::Int);
    EXPECT_EQ(all[1].i, 1);
    EXPECT_EQ(all[2].key, "a1");
    EXPECT_EQ(all[3].key, "b");
    EXPECT_EQ(all[3].type, Store::Type::Float);
    EXPECT_EQ(all[3].f, 0.5f);
    EXPECT_EQ(all[4].key, "c");
    EXPECT_EQ(all[4].type, Store::Type::String);
    EXPECT_EQ(all[4].s, "cherry");
    store.Close();
    ASSERT_TRUE(store.Open(path_));
  }
}

TEST_F(StoreTest, KeysWithQuotesAndSemicolonsAreJustKeys) {
  // The last two belong together: if a key were cut at its nul, "a\0b" would become "a" and one
  // value would overwrite the other. The empty string is a key like the rest.
  const std::vector<std::string> keys = {"it's",
                                         "say \"hi\"",
                                         "x'); DROP TABLE kv; --",
                                         "a;b;c",
                                         "%",
                                         "_",
                                         "?1",
                                         ":key",
                                         "*",
                                         "kv",
                                         "",
                                         "level 3/skin:red",
                                         "tab\tnew\nline",
                                         std::string("a\0b", 3),
                                         "a"};
  Store store;
  ASSERT_TRUE(store.Open(path_));
  for (std::size_t n = 0; n < keys.size(); ++n) store.SetString(keys[n], "value " + std::to_string(n));
  // This key was never set, so nothing may go. The "%" below must remove only the key of that
  // name, not match all of them as a pattern would.
  store.DeleteKey("x'; DELETE FROM kv; --");
  store.DeleteKey("%");
  store.Close();

  ASSERT_TRUE(store.Open(path_));
  // 15 keys were written and one deleted, so 14 remain.
  EXPECT_EQ(store.All().size(), keys.size() - 1);
  for (std::size_t n = 0; n < keys.size(); ++n) {
    if (keys[n] == "%") {
      EXPECT_FALSE(store.HasKey("%"));
      continue;
    }
    EXPECT_EQ(store.GetString(keys[n], "missing"), "value " + std::to_string(n)) << n;
  }
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(StoreTest, MemoryStoreWorksForTests) {
  Store store;
  // SQLite's name for a database without a file. It vanishes on closing, so everything here
  // happens within one opening.
  ASSERT_TRUE(store.Open(":memory:"));
  store.SetInt("a", 1);
  store.Flush();
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(StoreTest, EmptyFileIsANewStoreNotADamagedOne) {
  // To SQLite a file of zero bytes is a valid empty database, unlike one cut short after it had
  // content.
  WriteFile(path_, "");
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_TRUE(store.All().empty());
  EXPECT_TRUE(DamagedFilesOf(path_).empty());
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  // Each entry leaves a broken file at the given path. The one with a header and garbage is 16 +
  // 8176 = 8192 bytes, exactly two pages, so its size alone gives nothing away. The last is a
  // sound SQLite file whose kv table has other columns, and that counts as damage too.
  const std::vector<Case> cases = {
      {"text file",
       [](const std::string& path) {
         std::string text;
         for (int n = 0; n < 200; ++n) text += "best=12;skin=gold;\n";
         WriteFile(path, text);
       }},
      {"garbage after the header",
       [](const std::string& path) { WriteFile(path, std::string("SQLite format 3\0", 16) + RandomBytes(8176, 1)); }},
      {"pages overwritten",
       [](const std::string& path) {
         MakeFullStore(path);
         std::string bytes = ReadFile(path);
         const std::string noise = RandomBytes(bytes.size() / 2, 2);
         // Replaces as many bytes as it removes, so the size stays the same. MakeFullStore
         // guarantees more than eight pages, so two pages plus half the file always fit.
         bytes.replace(2 * 4096, noise.size(), noise);  // pages 3 onwards; page 1 stays sound
         WriteFile(path, bytes);
       }},
      {"truncated",
       [](const std::string& path) {
         MakeFullStore(path);
         // The header on page 1 still gives the full page count while half of the pages are gone.
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
      {"schema page scribbled",
       [](const std::string& path) {
         MakeFullStore(path);
         std::string bytes = ReadFile(path);
         // The first 100 bytes are the database header and stay intact; the other 3996 bytes of
         // page 1, where the schema begins, are overwritten.
         bytes.replace(100, 4096 - 100, std::string(4096 - 100, '\xff'));
         WriteFile(path, bytes);
       }},
      {"another program's table",
       [](const std::string& path) { RawSql(path, "CREATE TABLE kv(name, score); INSERT INTO kv VALUES('x', 1);"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir_ / (std::string(c.name) + ".db")).string();
    c.damage(path);
    // Has to be read before Open, which moves the file away from this path.
    const std::string damagedBytes = ReadFile(path);
    // Preparing the file may log too; only the lines of the opening below should count.
    engine::log().ClearLines();

    Store store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(engine::log().Count(path + " is damaged", LogLevel::Error), 1);
    EXPECT_EQ(ErrorLines(), 1);
    const auto aside = DamagedFilesOf(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == damagedBytes);  // kept as found, for a bug report
    // The line must also say where the file went, or nobody could find it.
    EXPECT_EQ(engine::log().Count(aside[0].string(), LogLevel::Error), 1);
    EXPECT_TRUE(store.All().empty());
    // Several of the damaged files did hold "level.1", so the fallback shows that no old rows are
    // carried over.
    EXPECT_EQ(store.GetInt("level.1", -1), -1);

    store.SetInt("level", 7);
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("level", 0), 7);
    EXPECT_EQ(ErrorLines(), 1);  // the fresh file is healthy
    EXPECT_EQ(DamagedFilesOf(path).size(), 1u);
  }
}

TEST_F(StoreTest, DamagedFileTakesItsWriteAheadLogAlong) {
  // A copy taken while a store is open has its last write only in the -wal file; its other
  // pages are then scribbled over. The log is evidence of the last writes, so it goes along.
  MakeFullStore(path_);
  const std::string copy = (dir_ / "copy.db").string();
  {
    Store store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("old", 1);
    ASSERT_TRUE(fs::exists(path_ + "-wal"));
    // Both files are copied while the store is open, because closing it would remove the log.
    fs::copy_file(path_, copy);
    fs::copy_file(path_ + "-wal", copy + "-wal");
  }
  std::string bytes = ReadFile(copy);
  // Everything from page 3 to the end becomes noise of the same length, so the file keeps its size
  // and its first two pages.
  bytes.replace(2 * 4096, bytes.size() - 2 * 4096, RandomBytes(bytes.size() - 2 * 4096, 3));
  WriteFile(copy, bytes);
  // The expected bytes are taken before Open touches either file.
  const std::string log = ReadFile(copy + "-wal");
  engine::log().ClearLines();

  Store store;
  ASSERT_TRUE(store.Open(copy));
  const auto aside = DamagedFilesOf(copy);
  ASSERT_EQ(aside.size(), 1u);
  // Both go aside as found: closing the damaged file must not fold the log into it.
  EXPECT_TRUE(ReadFile(aside[0]) == bytes);
  EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == log);
  // Neither the damaged pages nor the log may feed the fresh store, so "old" is gone and the later
  // write ends up as the only key.
  EXPECT_FALSE(store.HasKey("old"));
  EXPECT_TRUE(store.All().empty());
  store.SetInt("new", 2);
  store.Close();
  ASSERT_TRUE(store.Open(copy));
  EXPECT_EQ(store.GetInt("new", 0), 2);
  EXPECT_EQ(store.All().size(), 1u);
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(StoreTest, RowsItCannotReadGiveFallbacksWithoutLosingTheRest) {
  {
    // Lets the store create its own table first, so the rows inserted below differ from its own in
    // their content only.
    Store store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("good", 1);
  }
  // The columns are key, type, int, float and text. Type 9 is unknown; the second row says int but
  // carries text; 99999999999 is beyond the int maximum of 2147483647; 1e300 is beyond the float
  // maximum of about 3.4e38. The last two must not be wrapped or clamped into a plausible value.
  RawSql(path_,
         "INSERT INTO kv VALUES('odd type', 9, 1, NULL, NULL);"
         "INSERT INTO kv VALUES('text as int', 0, NULL, NULL, 'x');"
         "INSERT INTO kv VALUES('too big', 0, 99999999999, NULL, NULL);"
         "INSERT INTO kv VALUES('huge float', 1, NULL, 1e300, NULL);");
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("good", 0), 1);
  EXPECT_FALSE(store.HasKey("odd type"));
  EXPECT_EQ(store.GetInt("text as int", -1), -1);
  EXPECT_EQ(store.GetInt("too big", -1), -1);
  EXPECT_EQ(store.GetFloat("huge float", -1.0f), -1.0f);
  // One warning covers all four rows, and the file stays in place: rows that cannot be read are
  // not damage.
  EXPECT_EQ(engine::log().Count("4 row(s)", LogLevel::Warning), 1);
  EXPECT_TRUE(DamagedFilesOf(path_).empty());
  store.SetInt("too big", 4);
  store.DeleteKey("odd type");
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("too big", 0), 4);
  // Overwriting "too big" and deleting "odd type" settled two of the four; the other two are still
  // in the file and are reported again at each opening.
  EXPECT_EQ(engine::log().Count("2 row(s)", LogLevel::Warning), 1);
}

TEST_F(StoreTest, AWriteSurvivesTheProcessBeingKilled) {
  {
    Store store;
    ASSERT_TRUE(store.Open(path_));
    // Gives the child something to delete, so a deletion is put to the test as well as the writes.
    store.SetInt("gone", 1);
  }
  // Made before the fork, so that parent and child share it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child never closes its store: it reports and waits to be killed.
    Store store;
    const bool opened = store.Open(path_);
    store.SetInt("level", 12);
    store.SetFloat("best", 3.25f);
    store.SetString("skin", "gold");
    store.DeleteKey("gone");
    const char status = opened ? '1' : '0';
    // Sent only after the writes above have returned, so the parent cannot kill too early. The
    // child leaves through _exit because it must not run the exit handlers and test teardown
    // copied from the parent.
    if (write(ready[1], &status, 1) != 1) _exit(2);
    for (;;) pause();
  }
  // While the parent held a write end itself, a child that died early would leave the read below
  // waiting forever. With it closed, the read returns 0.
  close(ready[1]);
  char status = 0;
  const ssize_t got = read(ready[0], &status, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int wstatus = 0;
  ASSERT_EQ(waitpid(child, &wstatus, 0), child);
  // Checked only after the kill and the wait, so a child that failed to report is still cleaned
  // up.
  ASSERT_EQ(got, 1);
  ASSERT_EQ(status, '1');
  ASSERT_TRUE(WIFSIGNALED(wstatus));

  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("level", 0), 12);
  EXPECT_EQ(store.GetFloat("best", 0.0f), 3.25f);
  EXPECT_EQ(store.GetString("skin", ""), "gold");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_TRUE(DamagedFilesOf(path_).empty());
}

TEST_F(StoreTest, ACopyTakenBetweenWritesOfANewStoreIsWhole) {
  // What a kill leaves, and what a browser keeps: a new store's first commit (the table) takes
  // two log frames, the next write starts the log again over the first, and the second stays
  // behind with the old salt. SQLite ignores such a frame; it is no sign of damage.
  const std::string copy = (dir_ / "copy.db").string();
  {
    Store store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("level", 3);
    store.SetString("skin", "gold");
    fs::copy_file(path_, copy);
    fs::copy_file(path_ + "-wal", copy + "-wal");
  }
  engine::log().ClearLines();
  Store store;
  ASSERT_TRUE(store.Open(copy));
  EXPECT_EQ(store.GetInt("level", 0), 3);
  EXPECT_EQ(store.GetString("skin", ""), "gold");
  // Taking the leftover frame for damage would show here, as an error line and a file moved aside.
  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_TRUE(DamagedFilesOf(copy).empty());
}

TEST_F(StoreTest, AFailedWriteIsLoggedAndTheGameKeepsRunning) {
  // A file size limit stands in for a full disk; it must only bind the child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writing past the limit raises SIGXFSZ, which ends a process by default. Once it is ignored,
    // the write fails with an error instead, as it would on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // The fork copied the parent's log lines into the child.
    engine::log().ClearLines();
    int failed = 0;
    // Failures noted by the test framework in the child would not reach the parent, so each check
    // owns one bit of the exit status: 5 would mean that checks 0 and 2 failed. A status carries
    // eight bits and bits 0 to 7 are all taken, so a ninth check would be lost.
    auto check = [&failed](bool ok, int bit) {
      if (!ok) failed |= 1 << bit;
    };
    Store store;
    check(store.Open(path_), 0);
    store.SetInt("level", 3);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // 256 KiB leaves room for small writes, while the value of 1 << 20 bytes is four times as
    // large. The limit comes after Open and the first write, so those are not held back.
    limit.rlim_cur = 256 * 1024;
    check(setrlimit(RLIMIT_FSIZE, &limit) == 0, 1);

    const std::string huge(1 << 20, 'x');
    store.SetString("replay", huge);
    check(engine::log().Count("could not save 'replay'", LogLevel::Error) == 1, 2);
    // A write that failed must not be visible in the running game either, or the loss would show
    // only at the next start.
    check(!store.HasKey("replay"), 3);
    check(store.GetInt("level", 0) == 3, 4);
    store.SetString("replay", huge + "y");  // the same failure again is counted, not logged
    check(engine::log().Count("store", LogLevel::Error) == 1, 5);
    store.SetInt("level", 4);  // small writes still fit
    check(store.GetInt("level", 0) == 4, 6);
    // The first write that succeeds again is logged once, so the log shows the end of the trouble
    // as well as its start.
    check(engine::log().Count("work again", LogLevel::Info) == 1, 7);
    // Leaves without running destructors, so the store is not closed and the parent opens what a
    // sudden end leaves behind.
    _exit(failed);
  }
  int wstatus = 0;
  ASSERT_EQ(waitpid(child, &wstatus, 0), child);
  // The exit status means something only after a normal exit, so this has to come first.
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "bit mask of failed checks in the child";

  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("level", 0), 4);
  EXPECT_FALSE(store.HasKey("replay"));
  EXPECT_TRUE(DamagedFilesOf(path_).empty());
}

// Four ways to hold a store that is not open, all expected to behave alike: reads give the
// fallback, and a whole series of writes costs one line.
TEST_F(StoreTest, AStoreThatIsNotOpenGivesFallbacksAndLogsWritesOnce) {
  struct Case {
    const char* name;
    std::function<void(Store&)> prepare;
  };
  // The parent folder is missing on purpose, and the end of the test checks that Open did not
  // create it.
  const std::string unreachable = (dir_ / "no such folder" / "progress.db").string();
  const std::string folder = (dir_ / "folder.db").string();
  const std::vector<Case> cases = {
      {"never opened", [](Store&) {}},
      {"open failed", [&](Store& s) { EXPECT_FALSE(s.Open(unreachable)); }},
      {"a folder at the path",
       [&](Store& s) {
         fs::create_directory(folder);
         EXPECT_FALSE(s.Open(folder));
       }},
      {"closed",
       [&](Store& s) {
         ASSERT_TRUE(s.Open(path_));
         // A real value is in the file here, so the -1 read below shows that a closed store
         // answers nothing, not even what it knew before.
         s.SetInt("level", 5);
         s.Close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store store;
    c.prepare(store);
    // Comes after prepare, so that whatever a failed Open logs is not counted with the refused
    // writes.
    engine::log().ClearLines();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("skin", "fb"), "fb");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_TRUE(store.All().empty());
    store.SetInt("level", 1);
    store.SetString("skin", "red");
    store.DeleteKey("level");
    store.DeleteAll();
    store.Flush();
    // Two sets, two kinds of delete and a flush were refused, yet together they log a single line.
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_FALSE(store.HasKey("level"));
  }
  // Nothing that failed to open is created or moved aside.
  EXPECT_FALSE(fs::exists(fs::path(unreachable).parent_path()));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(DamagedFilesOf(folder).empty());
}

}  // namespace

namespace {

// Runs `body` in a child process that is killed once it reports in; the store it used is
// left as a kill leaves it.
void RunAndKill(const std::function<void()>& body) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    const char done = '1';
    // The byte goes out only after body has returned, so the kill cannot land in the middle of it.
    if (write(ready[1], &done, 1) != 1) _exit(2);
    for (;;) pause();
  }
  // As above, a child that dies inside body now ends the read with 0 bytes, and the last check
  // fails instead of hanging.
  close(ready[1]);
  char done = 0;
  const ssize_t got = read(ready[0], &done, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int wstatus = 0;
  ASSERT_EQ(waitpid(child, &wstatus, 0), child);
  ASSERT_EQ(got, 1);
}

TEST_F(StoreTest, AGroupLandsWholeOrNotAtAll) {
  // A kill inside an open group keeps none of it; a closed group keeps all of it.
  RunAndKill([this] {
    Store store;
    store.Open(path_);
    {
      Store::Group completion(store);
      store.SetInt("money", 30);
      store.SetInt("1-normal", 4);
    }
    // No EndGroup follows, so the next opening must show the 30 from the closed group and not the
    // 60 written here.
    store.BeginGroup();
    store.SetInt("money", 60);
    store.SetInt("2-normal", 4);
    store.SetInt("modeUnlocked_rescue", 1);
  });
  {
    Store store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("money", 0), 30);
    EXPECT_EQ(store.GetInt("1-normal", 0), 4);
    EXPECT_FALSE(store.HasKey("2-normal"));
    EXPECT_FALSE(store.HasKey("modeUnlocked_rescue"));
    // Nested groups are one: nothing lands before the outermost ends.
    store.BeginGroup();
    store.BeginGroup();
    store.SetInt("money", 70);
    store.EndGroup();
    // Written after the inner group has ended but while the outer one is open, so it belongs to
    // the same commit as the 70.
    store.SetInt("3-normal", 2);
    store.EndGroup();
  }
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("money", 0), 70);
  EXPECT_EQ(store.GetInt("3-normal", 0), 2);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(StoreTest, AFailedWriteInAGroupTakesTheWholeGroupBack) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Same arrangement as for the single failed write: ignore the signal, limit the file size, and
    // report through the bits of the exit status.
    signal(SIGXFSZ, SIG_IGN);
    int failed = 0;
    auto check = [&failed](bool ok, int bit) {
      if (!ok) failed |= 1 << bit;
    };
    Store store;
    check(store.Open(path_), 0);
    // Committed before the group starts; this is the value the group has to fall back to.
    store.SetInt("money", 10);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 256 * 1024;
    check(setrlimit(RLIMIT_FSIZE, &limit) == 0, 1);
    {
      Store::Group purchase(store);
      store.SetInt("money", 0);
      store.SetString("Skin_Galaxy", std::string(1 << 20, 'x'));  // does not fit
      store.SetInt("Skin_Frost", 1);                              // refused: its group failed
      // Inside the group the store still reads the 0 written there, although a later write has
      // failed. The taking back happens when the group ends, so code in between sees the values of
      // a group that will not last.
      check(store.GetInt("money", -1) == 0, 2);
    }
    // The purchase must not take the money without giving the skin: 10 is back, and neither skin
    // exists.
    check(store.GetInt("money", -1) == 10, 3);
    check(!store.HasKey("Skin_Galaxy") && !store.HasKey("Skin_Frost"), 4);
    _exit(failed);
  }
  int wstatus = 0;
  ASSERT_EQ(waitpid(child, &wstatus, 0), child);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "bit mask of failed checks in the child";
  // The child checked its open store; this checks that the file says the same.
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("money", 0), 10);
  EXPECT_FALSE(store.HasKey("Skin_Galaxy"));
  EXPECT_FALSE(store.HasKey("Skin_Frost"));
}

TEST_F(StoreTest, ALostWriteAheadLogCostsNothing) {
  RunAndKill([this] {
    Store store;
    store.Open(path_);
    store.BeginGroup();  // killed before the group ends
    store.SetInt("money", 30);
    store.SetInt("1-normal", 4);
  });
  RunAndKill([this] {
    Store store;
    store.Open(path_);
    store.SetInt("2-normal", 3);
  });
  // With both companions gone, only what reached the main file can be read, so the 3 for
  // "2-normal" has to be there already.
  for (const char* companion : {"-wal", "-shm"}) fs::remove(path_ + companion);
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("money", 0), 0) << "the first group never ended";
  EXPECT_EQ(store.GetInt("2-normal", 0), 3);
  EXPECT_EQ(ErrorLines(), 0);
}

// Header bytes that SQLite reads as a newer or foreign format are damage like any other: the
// file goes aside with a line, and the fresh store saves again.
TEST_F(StoreTest, HeaderDamageOfEveryKindIsMovedAsideAndSavingGoesOn) {
  // Each case overwrites a few header bytes at a fixed offset. The numbers are big-endian: 03 00
  // makes a page size of 768, which is not a power of two. Strings that contain a nul are given
  // with their length, since they would otherwise end at it.
  const struct {
    const char* name;
    std::size_t offset;
    std::string bytes;
  } cases[] = {
      {"write version (read-only for good)", 18, std::string(1, '\x03')},
      {"read version", 19, std::string(1, '\x07')},
      {"schema format (unsupported file format)", 44, std::string("\x00\x00\x00\x09", 4)},
      {"page size", 16, std::string("\x03\x00", 2)},
      {"payload fraction", 21, std::string(1, '\x00')},
      {"text encoding", 56, std::string("\x00\x00\x00\x05", 4)},
      {"magic", 0, "SQLite format 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Files moved aside by the case before would otherwise be counted in this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      Store store;
      ASSERT_TRUE(store.Open(path_));
      // The store closes at the brace, so the row and the header are in the main file before its
      // bytes are patched.
      store.SetInt("money", 30);
    }
    std::string bytes = ReadFile(path_);
    bytes.replace(c.offset, c.bytes.size(), c.bytes);
    WriteFile(path_, bytes);
    engine::log().ClearLines();
    {
      Store store;
      ASSERT_TRUE(store.Open(path_));
      EXPECT_EQ(ErrorLines(), 1);
      EXPECT_EQ(engine::log().Count("moved it to"), 1);
      EXPECT_EQ(DamagedFilesOf(path_).size(), 1u);
      // The row itself was untouched, but nothing is salvaged from a file that goes aside; the
      // fresh store starts without it.
      EXPECT_EQ(store.GetInt("money", 0), 0);
      store.SetInt("money", 5);
    }
    Store store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("money", 0), 5) << "saved again";
    // Still the one line from the first opening: the file made in its place opens without
    // complaint.
    EXPECT_EQ(ErrorLines(), 1);
  }
}

// A log whose committed frames fail their checksums would be dropped by SQLite in silence; it
// is kept aside with a line. A log only torn after its last commit is what a kill leaves.
TEST_F(StoreTest, ADamagedWriteAheadLogIsKeptAsideWithALine) {
  // A log holding a commit not yet folded in, as an older build or a kill between the two left it.
  const std::string source = (dir_ / "source.db").string();
  // Builds a database and a log that still holds a commit, using SQLite directly. The table is
  // created and folded into the main file first, then one row is written with automatic folding
  // off, and both files are copied while that connection is open.
  auto makeLog = [&] {
    // A log left from the case before would be paired with the new database, so all three files
    // go.
    fs::remove(path_);
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
    RawSql(source,
           "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, "
           "type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT OR REPLACE INTO kv VALUES('money', 0, 30, NULL, NULL)",
                 nullptr, nullptr, nullptr);
    // The copies must come before sqlite3_close, since closing the last connection folds the log
    // in and deletes it.
    fs::copy_file(source, path_);
    fs::copy_file(source + "-wal", path_ + "-wal");
    sqlite3_close(db);
    fs::remove(source);
    fs::remove(source + "-wal");
    fs::remove(source + "-shm");
  };
  // Two expectations per case: whether a line and a moved file appear, and which money is read. A
  // zeroed header, or 20 bytes where the header alone takes 32, leaves a log that cannot be read
  // at all and is reported. The flipped bit loses the 30 without a report.
  const struct {
    const char* name;
    std::function<void(std::string&)> damage;
    bool reported;
    int money;
  } cases[] = {
      {"sound", [](std::string&) {}, false, 30},
      {"torn after the commit", [](std::string& wal) { wal += std::string(100, '\x55'); }, false, 30},
      // Its only frame is the commit: a flip there cannot be told from a kill while writing it.
      {"bit flip in the last commit's page", [](std::string& wal) { wal[32 + 24 + 3000] ^= 0x10; }, false, 0},
      {"zeroed header", [](std::string& wal) { wal.replace(0, 32, std::string(32, '\0')); }, true, 0},
      {"short", [](std::string& wal) { wal.resize(20); }, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeLog();
    std::string wal = ReadFile(path_ + "-wal");
    // 32 bytes of log header, 24 of frame header and one page make 4152, the size of a log with a
    // single frame. The flip at 32 + 24 + 3000 = 3056 therefore falls inside the page.
    ASSERT_GE(wal.size(), 32u + 24u + 4096u);
    c.damage(wal);
    WriteFile(path_ + "-wal", wal);
    engine::log().ClearLines();
    Store store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("money", 0), c.money);
    EXPECT_EQ(ErrorLines(), c.reported ? 1 : 0);
    EXPECT_EQ(DamagedFilesOf(path_).size(), c.reported ? 1u : 0u);
    store.Close();
    // Clears the moved files and their logs, so the next case counts from zero. Removing a log
    // that is not there is no error.
    for (const auto& f : DamagedFilesOf(path_)) fs::remove(f), fs::remove(f.string() + "-wal");
  }
}

}  // namespace

namespace {

// SQLite checks pages, not values: a flipped bit inside a row reads back as another number.
// The checksum beside the rows turns that into damage, moved aside with a line.
TEST_F(StoreTest, AValueChangedInTheFileIsDamageNotASilentlyDifferentSave) {
  {
    Store store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("money", 30);
    store.SetString("Explosion", "Frost");
  }
  // The store has closed at the brace above, so its rows are in the main file and can be found
  // there.
  std::string bytes = ReadFile(path_);
  const auto at = bytes.rfind("Frost");
  ASSERT_NE(at, std::string::npos);
  // "F" is 0x46, and flipping the bit 0x04 gives 0x42, which is "B". The length stays the same, so
  // nothing in the page structure hints at the change.
  bytes[at] ^= 0x04;  // "Frost" becomes "Brost": still a valid page
  WriteFile(path_, bytes);
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(engine::log().Count("does not match their checksum", LogLevel::Error), 1);
  EXPECT_EQ(DamagedFilesOf(path_).size(), 1u);
  EXPECT_FALSE(store.HasKey("Explosion"));
  // The money was not altered, but the checksum speaks for the rows together and cannot tell which
  // one changed, so the whole file goes aside.
  EXPECT_EQ(store.GetInt("money", 0), 0);
}

}  // namespace
