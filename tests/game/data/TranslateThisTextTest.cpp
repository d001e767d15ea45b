/*
 * Tests the label component that replaces a Text's content with the translation of its key. On its
 * creation step, which runs in the first frame and not at load, the label finds the model;
 * UpdateText then takes the table and the language column from it. A later change of key or
 * language shows only after another UpdateText call. When anything is missing the text on screen
 * stays as it was, and all cases but a missing model log an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/data/TranslateThisText.h"
#include "support/TestGame.h"

namespace {

using game::ModelData;
using game::TranslateThisText;
using testing_support::TestGame;

constexpr const char* kLabelScene = R"({"objects":[
  {"template":"Templates/ModelData"},
  {"name":"Title","components":[{"type":"Text","text":"authored"},{"type":"TranslateThisText","key":"3stars"}]}]})";

class TranslateThisTextTest : public ::testing::Test {
 protected:
  // Keeps the language chosen by one test from reaching the next.
  void TearDown() override { engine::Device::SetLanguageOverride(std::nullopt); }
  std::string Shown() { return g.Find("Title")->GetComponent<engine::Text>()->text(); }
  TranslateThisText* Label() { return g.Find("Title")->GetComponent<TranslateThisText>(); }
  std::string Column(const std::string& key, int column) {
    return engine::FindObjectOfType<ModelData>()->dictionary->Translate(key, column).value_or("<none>");
  }

  TestGame g;
};

TEST_F(TranslateThisTextTest, ShowsTheColumnOfTheSystemLanguage) {
  struct Case {
    const char* code;
    int column;
  };
  for (const Case c : {Case{"en", 1}, Case{"es", 0}, Case{"pt", 2}, Case{"ja", 1}}) {
    SCOPED_TRACE(c.code);
    engine::Device::SetLanguageOverride(std::string(c.code));
    g.LoadSceneJson(kLabelScene);
    // Until this frame the label still shows its authored text.
    g.Frames(1);
    EXPECT_EQ(Shown(), Column("3stars", c.column));
    // A surviving model would keep its first language and turn the model of the next scene into a
    // copy that destroys itself.
    engine::Destroy(&engine::FindObjectOfType<ModelData>()->gameObject());
    g.Frames(1);
  }
  // The three columns really are three languages.
  g.LoadSceneJson(kLabelScene);
  // If two columns held the same text, the loop above could pass with the wrong one.
  EXPECT_NE(Column("3stars", 0), Column("3stars", 1));
  EXPECT_NE(Column("3stars", 1), Column("3stars", 2));
}

TEST_F(TranslateThisTextTest, KeyChangedBeforeItsCreationStepShowsOnlyOnceThatStepRuns) {
  engine::Device::SetLanguageOverride(std::string("en"));
  g.LoadSceneJson(kLabelScene);
  // The key is changed before the creation step, so "3stars" is never shown.
  Label()->key = "2stars";
  Label()->UpdateText();  // no model found yet: nothing happens
  EXPECT_EQ(Shown(), "authored");
  g.Frames(1);
  EXPECT_EQ(Shown(), Column("2stars", 1));

  // Once created, a new key shows at the next UpdateText, and only then.
  Label()->key = "0stars";
  EXPECT_EQ(Shown(), Column("2stars", 1));
  Label()->UpdateText();
  EXPECT_EQ(Shown(), Column("0stars", 1));
  // The label takes over the model's table, the same object and not a copy.
  EXPECT_EQ(Label()->dictionary, engine::FindObjectOfType<ModelData>()->dictionary);
}

TEST_F(TranslateThisTextTest, MissingKeyLogsAndKeepsTheText) {
  g.LoadSceneJson(kLabelScene);
  g.Frames(1);
  const std::string before = Shown();
  engine::log().ClearLines();
  Label()->key = "noSuchText";
  Label()->UpdateText();
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(engine::log().Count("tables/Languages.json: no entry under the key 'noSuchText'", engine::LogLevel::Error),
            1);
  // An empty key gets no special treatment: it is looked up and logged like any other unknown one.
  Label()->key = "";
  Label()->UpdateText();
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(engine::log().Count("tables/Languages.json: no entry under the key ''", engine::LogLevel::Error), 1);
}

TEST_F(TranslateThisTextTest, ColumnBeyondTheRecordLogsAndKeepsTheText) {
  g.LoadSceneJson(kLabelScene);
  g.Frames(1);
  const std::string before = Shown();
  engine::log().ClearLines();
  // The label asks the model for the column at each UpdateText, so the change takes effect without
  // a new scene. The key is found, but its record has no such column.
  engine::FindObjectOfType<ModelData>()->language = 7;
  Label()->UpdateText();
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(engine::log().Count("the key '3stars' has no language column 7", engine::LogLevel::Error), 1);
}

TEST_F(TranslateThisTextTest, WithoutAModelTheLabelKeepsItsAuthoredText) {
  g.LoadSceneJson(R"({"objects":[
    {"name":"Title","components":[{"type":"Text","text":"authored"},{"type":"TranslateThisText","key":"3stars"}]}]})");
  engine::log().ClearLines();
  g.Frames(2);
  EXPECT_EQ(Shown(), "authored");
  // A scene without a model is a permitted case, so the label stays quiet, unlike with the missing
  // parts in the next test.
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
}

TEST_F(TranslateThisTextTest, LabelWithoutTextOrTableLogsAndStops) {
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"},
    {"name":"Bare","components":[{"type":"TranslateThisText","key":"3stars"}]}]})");
  engine::log().ClearLines();
  g.Frames(1);
  EXPECT_EQ(engine::log().Count("label 'Bare' has no Text to show '3stars' on", engine::LogLevel::Error), 1);

  // The table is taken from the model again at each update, so clearing it there is enough. The
  // label still has no Text, yet the missing table is reported.
  engine::FindObjectOfType<ModelData>()->dictionary = nullptr;
  g.Find("Bare")->GetComponent<TranslateThisText>()->UpdateText();
  EXPECT_EQ(engine::log().Count("label 'Bare': the model has no translation table", engine::LogLevel::Error), 1);
}

TEST_F(TranslateThisTextTest, LabelsOfALaterSceneUseTheSurvivingModel) {
  engine::Device::SetLanguageOverride(std::string("pt"));
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"}]})");
  engine::Device::SetLanguageOverride(std::string("es"));  // the copy below never reads it
  g.LoadSceneJson(kLabelScene);
  g.Frames(1);
  // Column 2 belongs to "pt", the language in force when the surviving model was created; "es"
  // would have given column 0.
  EXPECT_EQ(Shown(), Column("3stars", 2));
  EXPECT_EQ(Label()->model.get(), ModelData::live());
}

}  // namespace
