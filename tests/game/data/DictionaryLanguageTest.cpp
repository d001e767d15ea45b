/*
 * Checks how the text table translates a key into a language column and how it reports bad
 * records. Each test builds its table from JSON text with Table and reads the log for the
 * messages. Lookups that fail return nullopt, and a faulty record does not stop the rest of the
 * table from loading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/DictionaryLanguage.h"

namespace {

using game::DictionaryLanguage;

// "texts.json" is only the source name used in the messages; no file is opened.
std::shared_ptr<DictionaryLanguage> Table(const char* json) {
  return DictionaryLanguage::FromJson(nlohmann::json::parse(json), "texts.json");
}

class DictionaryLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log().SetEchoToStderr(false);
    // The log is shared by the whole process, so lines left by an earlier test would upset the
    // exact counts.
    engine::log().ClearLines();
  }
};

TEST_F(DictionaryLanguageTest, TranslatesEachColumn) {
  // In a raw string \n stays two characters, and the JSON parser turns it into the line break that
  // the checks below expect. The second record has a fourth column, which is kept and can be read.
  auto t = Table(R"({"LanguagesDictionary":[
    {"key":"3stars","Languages":["¡Perfecto!","Perfect!","Perfeito!"]},
    {"key":"hint","Languages":["Una\nDos","One\nTwo","Um\nDois","extra"]}]})");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Translate("3stars", 0), "¡Perfecto!");
  EXPECT_EQ(t->Translate("3stars", 1), "Perfect!");
  EXPECT_EQ(t->Translate("3stars", 2), "Perfeito!");
  EXPECT_EQ(t->Translate("hint", 1), "One\nTwo");
  EXPECT_EQ(t->Translate("hint", 3), "extra");
  EXPECT_EQ(engine::log().Count("texts.json", engine::LogLevel::Warning), 0);
}

TEST_F(DictionaryLanguageTest, MissingKeyOrColumnGivesNothingAndLogsTheFileAndKey) {
  auto t = Table(R"({"LanguagesDictionary":[{"key":"3stars","Languages":["a","b","c"]}]})");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Translate("4stars", 1), std::nullopt);
  // Keys are matched with their case, so "3Stars" does not find "3stars".
  EXPECT_EQ(t->Translate("3Stars", 1), std::nullopt);
  EXPECT_EQ(t->Translate("3stars", 3), std::nullopt);
  EXPECT_EQ(t->Translate("3stars", -1), std::nullopt);
  EXPECT_EQ(engine::log().Count("texts.json: no entry under the key '4stars'", engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::log().Count("texts.json: no entry under the key '3Stars'", engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::log().Count("texts.json: the key '3stars' has no language column 3", engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::log().Count("texts.json: the key '3stars' has no language column -1", engine::LogLevel::Error), 1);
}

TEST_F(DictionaryLanguageTest, ShortRecordIsReportedAtLoadAndKeepsTheColumnsItHas) {
  auto t = Table(R"({"LanguagesDictionary":[{"key":"play","Languages":["Jugar","Play"]},
                                            {"key":"bad","Languages":["x",3,"y"]}]})");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(engine::log().Count("texts.json: /LanguagesDictionary/0/Languages: has 2 columns, 3 are needed"), 1);
  // The path counts from 0: second record, second column, where a number stands instead of a text.
  EXPECT_EQ(engine::log().Count("texts.json: /LanguagesDictionary/1/Languages/1: expected a text"), 1);
  EXPECT_EQ(t->Translate("play", 1), "Play");
  EXPECT_EQ(t->Translate("play", 2), std::nullopt);
  // A short record stays with the columns it has, but one with a column of the wrong type is
  // dropped whole.
  EXPECT_FALSE(t->LanguagesDictionary.Contains("bad"));
}

}  // namespace
