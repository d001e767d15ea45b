/*
 * Tests the object that holds the game's settings, language column, tables and star total. On
 * creation it reads the stored switches, writes them back as 0 or 1, picks its language and stays
 * alive across scene loads, while a second one destroys itself. Store values and language
 * overrides must therefore be set before the scene is loaded, and a case that wants a fresh model
 * must first destroy the old one. UpdateStars is different: it reads the stored level results when
 * it is called.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/store/Store.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "support/TestGame.h"

namespace {

using game::ModelData;
using testing_support::TestGame;

// The model object as the scenes place it.
constexpr const char* kModelScene = R"({"objects":[{"template":"Templates/ModelData"}]})";

class ModelDataTest : public ::testing::Test {
 protected:
  // The override is set through a static call and is not part of TestGame, so it is dropped here
  // to keep one test's language from reaching the next.
  void TearDown() override { engine::Device::SetLanguageOverride(std::nullopt); }
  engine::Store& store() { return g.engine().store(); }
  ModelData* Model() { return engine::FindObjectOfType<ModelData>(); }
  engine::AudioSource* Music(ModelData* m) { return m->gameObject().GetComponent<engine::AudioSource>(); }
  // A root object by name, even one destroyed this frame (which searches skip).
  engine::GameObject* Root(const std::string& name) {
    for (engine::GameObject* r : g.scene().roots())
      if (r->name() == name) return r;
    return nullptr;
  }

  TestGame g;
};

TEST_F(ModelDataTest, FreshStoreTurnsEverySettingOnAndStoresIt) {
  g.LoadSceneJson(kModelScene);
  ModelData* m = Model();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->sounds);
  EXPECT_TRUE(m->music);
  EXPECT_TRUE(m->vibration);
  // A missing key would read as -1 below, so a 1 proves that the model stored the default instead
  // of merely assuming it.
  for (const char* key : {"FX", "Music", "Vibration"}) {
    EXPECT_TRUE(store().HasKey(key)) << key;
    EXPECT_EQ(store().GetInt(key, -1), 1) << key;
  }
  EXPECT_FALSE(Music(m)->mute);
  EXPECT_EQ(ModelData::live(), m);
  EXPECT_TRUE(m->gameObject().dontDestroyOnLoad);
  // The tables come with the template.
  EXPECT_NE(m->dictionary, nullptr);
  EXPECT_NE(m->fxDirectory, nullptr);
  EXPECT_NE(m->directoryModes, nullptr);
}

TEST_F(ModelDataTest, StoredSettingsOtherThanOneAreOffAndRewrittenAsZero) {
  struct Case {
    int stored;
    bool on;
    int rewritten;
  };
  // Only exactly 1 means on. Both 2 and -1 switch the setting off and are replaced by 0. The
  // fallback 9 in the reads below is none of the expected values, so a missing key would fail the
  // test.
  for (const Case c : {Case{1, true, 1}, Case{0, false, 0}, Case{2, false, 0}, Case{-1, false, 0}}) {
    SCOPED_TRACE(c.stored);
    store().SetInt("FX", c.stored);
    store().SetInt("Music", c.stored);
    store().SetInt("Vibration", c.stored);
    g.LoadSceneJson(kModelScene);  // a fresh scene and a fresh model each time
    ModelData* m = Model();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sounds, c.on);
    EXPECT_EQ(m->music, c.on);
    EXPECT_EQ(m->vibration, c.on);
    EXPECT_EQ(Music(m)->mute, !c.on);
    EXPECT_EQ(store().GetInt("FX", 9), c.rewritten);
    EXPECT_EQ(store().GetInt("Music", 9), c.rewritten);
    EXPECT_EQ(store().GetInt("Vibration", 9), c.rewritten);
    // The model outlives scene loads. Unless it is destroyed and a frame completes that, the model
    // of the next round would be a second copy and would not read the store.
    engine::Destroy(&m->gameObject());
    g.Frames(1);
  }
}

TEST_F(ModelDataTest, MusicTwoMutesAndAToggleBackUnmutes) {
  store().SetInt("Music", 2);
  g.LoadSceneJson(kModelScene);
  ModelData* m = Model();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->music);
  EXPECT_TRUE(Music(m)->mute);
  EXPECT_EQ(store().GetInt("Music", 9), 0);
  EXPECT_TRUE(m->sounds);  // the other settings are untouched

  // What the settings panel does: write the key, then ask the model to re-read.
  store().SetInt("Music", 1);
  m->CheckStoredSettings();
  EXPECT_TRUE(m->music);
  // CheckStoredSettings also carries the switch over to the audio source, so no new scene is
  // needed for the music to be heard again.
  EXPECT_FALSE(Music(m)->mute);
}

TEST_F(ModelDataTest, SecondCopyInTheSameSceneDestroysItselfAndIsNeverFound) {
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData","name":"First"},
                                 {"template":"Templates/ModelData","name":"Second"}]})");
  engine::GameObject* second = Root("Second");
  ASSERT_NE(second, nullptr);
  // No frame has run since the load, so the copy marked itself during its own creation.
  EXPECT_TRUE(second->destroyPending());
  EXPECT_EQ(g.Find("Second"), nullptr);
  // Its music never started (GetComponent skips a destroyed object's parts).
  for (const auto& c : second->components())
    if (auto* source = dynamic_cast<engine::AudioSource*>(c.get())) {
      EXPECT_FALSE(source->isPlaying());
      EXPECT_FALSE(source->enabled());
    }
  // Still there until the end of the frame, but no search returns it.
  EXPECT_EQ(Model()->gameObject().name(), "First");
  EXPECT_EQ(engine::FindObjectsOfType<ModelData>().size(), 1u);
  EXPECT_EQ(ModelData::live()->gameObject().name(), "First");

  // A raw pointer could not be tested once the frame has removed the object; the Ref turns false
  // instead.
  engine::Ref<engine::GameObject> gone(second);
  g.Frames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(engine::FindObjectsOfType<ModelData>().size(), 1u);
}

TEST_F(ModelDataTest, ModelSurvivesSceneLoadsAndALaterSceneCopyChangesNothing) {
  engine::Device::SetLanguageOverride("en");
  g.LoadSceneJson(kModelScene);
  ModelData* first = Model();
  ASSERT_NE(first, nullptr);
  // Spanish would be column 0, so the check for column 1 further down fails if the second load
  // makes the surviving model choose again.
  engine::Device::SetLanguageOverride("es");
  store().SetInt("Music", 0);  // the copy must not read it, nor write it back

  g.LoadSceneJson(R"({"objects":[{"name":"Level"},{"template":"Templates/ModelData","name":"Copy"}]})");
  EXPECT_EQ(Model(), first);
  EXPECT_EQ(ModelData::live(), first);
  EXPECT_TRUE(first->music);
  EXPECT_FALSE(Music(first)->mute);
  EXPECT_EQ(first->language, 1);  // chosen once, at the first creation
  EXPECT_EQ(store().GetInt("Music", 9), 0);
  ASSERT_NE(Root("Copy"), nullptr);
  EXPECT_TRUE(Root("Copy")->destroyPending());

  g.Frames(1);
  EXPECT_EQ(Root("Copy"), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<ModelData>().size(), 1u);
  // A scene without a model of its own leaves the surviving one in place as well.
  g.LoadSceneJson(R"({"objects":[]})");
  EXPECT_EQ(Model(), first);
}

TEST_F(ModelDataTest, DeleteAllErasesTheStoreEvenOnACopy) {
  g.LoadSceneJson(kModelScene);
  store().SetInt("money", 500);
  store().SetInt("3-normal", 4);
  // The erase comes before the check for an existing model, so the flag on a mere copy wipes the
  // progress while the first model lives on.
  g.LoadSceneJson(R"({"objects":[{"name":"Copy","components":[{"type":"ModelData","DeleteAll":true}]}]})");
  EXPECT_FALSE(store().HasKey("money"));
  EXPECT_FALSE(store().HasKey("3-normal"));
  ASSERT_NE(Root("Copy"), nullptr);
  EXPECT_TRUE(Root("Copy")->destroyPending());  // erased, then still removed as a copy
  EXPECT_NE(Model(), nullptr);
}

TEST_F(ModelDataTest, LanguageColumnFollowsTheSystemLanguage) {
  struct Case {
    const char* code;
    int column;
  };
  // Only "es" and "pt" have columns of their own, with or without a region: "pt_BR" gives 2 just
  // as "pt" does. Everything else, the empty code included, falls to column 1.
  for (const Case c : {Case{"es", 0}, Case{"es_MX", 0}, Case{"pt", 2}, Case{"pt_BR", 2}, Case{"en", 1}, Case{"ja", 1},
                       Case{"fr", 1}, Case{"", 1}, Case{"xx", 1}}) {
    SCOPED_TRACE(c.code);
    engine::Device::SetLanguageOverride(std::string(c.code));
    g.LoadSceneJson(kModelScene);
    ModelData* m = Model();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->language, c.column);
    // The column is chosen once per model, so each code needs a new one.
    engine::Destroy(&m->gameObject());
    g.Frames(1);
  }
}

// Loads the model before each test body, so the level results are written after its creation. If
// the assertion in SetUp fails, the test body does not run.
class UpdateStarsTest : public ModelDataTest {
 protected:
  void SetUp() override {
    g.LoadSceneJson(kModelScene);
    model = Model();
    ASSERT_NE(model, nullptr);
  }
  // Replaces the table on the live model, so it must come before the UpdateStars call that is
  // meant to use it.
  void UseModes(const char* json) {
    model->directoryModes = game::DirectoryGameModes::FromJson(nlohmann::json::parse(json), "test modes");
    ASSERT_NE(model->directoryModes, nullptr);
  }

  ModelData* model = nullptr;
};

TEST_F(UpdateStarsTest, CountsEveryLevelOfTheThreeModesAndNothingElse) {
  // UpdateStars goes by the keys GameMode1 to GameMode3, not by mode or position. "Extra" is the
  // trap: it is the first entry of mode "normal" and has 50 levels, so a lookup by mode would
  // count "4-normal" too and give 3 stars more.
  UseModes(R"({"GameModesDirectory":[
    {"key":"GameMode3","banner":"b","stars":20,"mode":"oneshot","lvls":2},
    {"key":"Extra","banner":"b","stars":0,"mode":"normal","lvls":50},
    {"key":"GameMode1","banner":"b","stars":0,"mode":"normal","lvls":3},
    {"key":"GameMode2","banner":"b","stars":10,"mode":"rescue","lvls":2}]})");
  store().SetInt("1-normal", 4);   // first level, 3 stars
  store().SetInt("2-normal", 1);   // skipped: no star
  store().SetInt("3-normal", 3);   // last level, 2 stars
  store().SetInt("0-normal", 4);   // the intro tutorial from the splash: not a level
  store().SetInt("4-normal", 4);   // beyond lvls of GameMode1
  store().SetInt("1-rescue", 2);   // 1 star
  store().SetInt("2-oneshot", 4);  // last oneshot level, 3 stars
  store().SetInt("3-oneshot", 4);  // beyond
  store().SetInt("1-smash", 4);    // no such mode in the sum
  EXPECT_TRUE(model->UpdateStars());
  // The total is 9. The second rescue level and the first oneshot level have no stored result and
  // add nothing.
  EXPECT_EQ(model->stars, 3 + 0 + 2 + 1 + 3);
}

TEST_F(UpdateStarsTest, RealTableCountsTheLastLevelOfEachMode) {
  const auto* normal = model->directoryModes->GameModesDirectory.Find("GameMode1");
  const auto* rescue = model->directoryModes->GameModesDirectory.Find("GameMode2");
  const auto* oneshot = model->directoryModes->GameModesDirectory.Find("GameMode3");
  ASSERT_TRUE(normal && rescue && oneshot);
  // The results 4, 3 and 2 are worth 3, 2 and 1 stars. Since they differ, a total short of 6 tells
  // which mode lost its last level. The result one level past the end must not count.
  game::keys::LevelResult(normal->lvls, "normal").Write(4);
  game::keys::LevelResult(rescue->lvls, "rescue").Write(3);
  game::keys::LevelResult(oneshot->lvls, "oneshot").Write(2);
  game::keys::LevelResult(oneshot->lvls + 1, "oneshot").Write(4);
  EXPECT_TRUE(model->UpdateStars());
  EXPECT_EQ(model->stars, 3 + 2 + 1);
}

TEST_F(UpdateStarsTest, MissingModeEntryLogsAndLeavesTheTotal) {
  // The rescue entry has the right mode but not the key GameMode2, and the key is what the sum
  // looks for.
  UseModes(R"({"GameModesDirectory":[
    {"key":"GameMode1","banner":"b","stars":0,"mode":"normal","lvls":3},
    {"key":"Rescue","banner":"b","stars":10,"mode":"rescue","lvls":2}]})");
  model->stars = 7;
  store().SetInt("1-normal", 4);
  engine::log().ClearLines();
  EXPECT_FALSE(model->UpdateStars());
  // Level 1 alone is worth 3 stars, so 7 shows that no partial sum is written when a later mode
  // fails.
  EXPECT_EQ(model->stars, 7);
  EXPECT_EQ(engine::log().Count("test modes: no entry under the key 'GameMode2'", engine::LogLevel::Error), 1);
}

TEST_F(UpdateStarsTest, NoLiveModelLogsAndStops) {
  ModelData* dead = model;
  engine::Destroy(&dead->gameObject());
  g.Frames(1);
  EXPECT_EQ(ModelData::live(), nullptr);
  // A model object made by hand, never created in a scene, has no live instance to read.
  ModelData loose;
  engine::log().ClearLines();
  // The call goes through the live instance and not the object it is made on, hence the failure
  // here.
  EXPECT_FALSE(loose.UpdateStars());
  EXPECT_EQ(engine::log().Count("no live ModelData", engine::LogLevel::Error), 1);
}

}  // namespace
