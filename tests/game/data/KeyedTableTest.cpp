/*
 * Exercises the generic keyed table with a record of one integer, so that its rules show apart
 * from those of a real table. The fixture's Read parses a JSON text, lets the table take each
 * entry's key and ReadPrice its cost, and keeps the error count. The cases then look at the order,
 * at the two lookups (Find, and Get, which logs a failure) and at what is refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/KeyedTable.h"
#include "support/TestGame.h"

namespace {

using game::KeyedTable;
using game::TableReader;

struct Price {
  int cost = 0;
};

// Handed to the table as its record reader. It reads only the cost; the key is the table's own
// business. When it returns false the entry is left out.
bool ReadPrice(const nlohmann::json& item, const std::string& where, TableReader& r, Price& out) {
  return r.Int(item, where, "cost", out.cost);
}

std::vector<std::string> Keys(const KeyedTable<Price>& t) {
  std::vector<std::string> out;
  for (const auto& [key, record] : t.entries()) out.push_back(key);
  return out;
}

class KeyedTableTest : public ::testing::Test {
 protected:
  // The result tells only whether the list was found: it is true even when entries were dropped,
  // which shows in errors. The count is copied out because the reader ends with this call.
  bool Read(const char* json) {
    TableReader reader("prices.json");
    const bool ok = table.Read(nlohmann::json::parse(json), "Prices", reader, ReadPrice);
    errors = reader.errors();
    return ok;
  }
  void SetUp() override {
    engine::log().SetEchoToStderr(false);
    engine::log().ClearLines();
  }

  KeyedTable<Price> table;
  int errors = 0;
};

TEST_F(KeyedTableTest, KeepsTheAuthoredOrderAndFindsByExactKey) {
  // "b" before "a" shows that nothing is sorted, and "B" beside "b" that case alone makes two
  // different keys.
  ASSERT_TRUE(Read(R"({"Prices":[{"key":"b","cost":2},{"key":"a","cost":1},{"key":"B","cost":3}]})"));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Keys(table), (std::vector<std::string>{"b", "a", "B"}));
  ASSERT_NE(table.Find("B"), nullptr);
  EXPECT_EQ(table.Find("B")->cost, 3);  // case-sensitive
  EXPECT_EQ(table.Find("A"), nullptr);
  EXPECT_EQ(table.Find(" a"), nullptr);
  EXPECT_EQ(table.file(), "prices.json");
}

TEST_F(KeyedTableTest, BrokenEntriesAreLoggedWithTheirPlaceAndLeftOut) {
  ASSERT_TRUE(Read(R"({"Prices":[
    {"key":"a","cost":1},
    {"key":"a","cost":9},
    {"cost":5},
    {"key":"","cost":5},
    {"key":"c","cost":"cheap"},
    7,
    {"key":"d","cost":4}]})"));
  EXPECT_EQ(Keys(table), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(table.Find("a")->cost, 1);  // the first of a repeated key counts
  // Seven entries, five of them with one fault each, give five errors and leave "a" and "d". A
  // faulty entry does not stop the ones after it.
  EXPECT_EQ(errors, 5);
  EXPECT_EQ(engine::log().Count("prices.json: /Prices/1/key: the key 'a' is already in the table"), 1);
  EXPECT_EQ(engine::log().Count("prices.json: /Prices/2/key: expected a text"), 1);
  EXPECT_EQ(engine::log().Count("prices.json: /Prices/3/key: a key may not be empty"), 1);
  EXPECT_EQ(engine::log().Count("prices.json: /Prices/4/cost: expected an integer"), 1);
  EXPECT_EQ(engine::log().Count("prices.json: /Prices/5: expected an entry"), 1);
}

TEST_F(KeyedTableTest, FileWithoutItsListIsRefused) {
  // A wrong list name, an array at the top, an object in place of the list, and null. All are
  // reported at the root, even the third, where "Prices" does exist.
  for (const char* json : {R"({"Other":[]})", R"([{"key":"a","cost":1}])", R"({"Prices":{"a":1}})", "null"}) {
    SCOPED_TRACE(json);
    engine::log().ClearLines();
    EXPECT_FALSE(Read(json));
    EXPECT_EQ(engine::log().Count("prices.json: /: expected an object holding the list \"Prices\""), 1);
  }
  EXPECT_EQ(table.size(), 0u);
}

TEST_F(KeyedTableTest, GetOfAMissingKeyLogsTheFileAndTheKey) {
  ASSERT_TRUE(Read(R"({"Prices":[{"key":"a","cost":1}]})"));
  EXPECT_NE(table.Get("a"), nullptr);
  // A lookup that succeeds must leave the log alone.
  EXPECT_EQ(engine::log().Count("no entry under the key"), 0);
  EXPECT_EQ(table.Get("zz"), nullptr);
  EXPECT_EQ(table.Get(""), nullptr);
  EXPECT_EQ(engine::log().Count("prices.json: no entry under the key 'zz'", engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::log().Count("prices.json: no entry under the key ''", engine::LogLevel::Error), 1);
}

}  // namespace
