/*
 * Checks how the game-mode table turns a mode name into an entry key or a record, and which
 * entries it accepts. The first case reads the table at tables/GameModes; the others parse short
 * JSON texts through Table, whose label "modes.json" then opens the log lines they count. A lookup
 * that fails by GetIndex gives an empty key, and one by ForMode gives null and an error line. The
 * cases that count lines clear the log first, so that only their own lines are counted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/DirectoryGameModes.h"
#include "support/TestGame.h"

namespace {

using game::DirectoryGameModes;
using testing_support::TestGame;

std::shared_ptr<DirectoryGameModes> Table(const char* json) {
  return DirectoryGameModes::FromJson(nlohmann::json::parse(json), "modes.json");
}

TEST(DirectoryGameModes, GetIndexOfTheAuthoredTable) {
  TestGame g;
  auto modes = game::LoadTable<DirectoryGameModes>("tables/GameModes");
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->GetIndex("normal"), "GameMode1");
  EXPECT_EQ(modes->GetIndex("rescue"), "GameMode2");
  EXPECT_EQ(modes->GetIndex("oneshot"), "GameMode3");
  // The key of the skins entry is left open: it only has to exist and lead back to a record whose
  // mode is "skins".
  const std::string skins = modes->GetIndex("skins");
  ASSERT_FALSE(skins.empty());
  EXPECT_EQ(modes->GameModesDirectory.Find(skins)->mode, "skins");
  EXPECT_EQ(modes->GetIndex("smash"), "");
  EXPECT_EQ(modes->GetIndex("Normal"), "");  // exact text
  EXPECT_EQ(modes->GetIndex(""), "");
}

TEST(DirectoryGameModes, TwoEntriesOfOneModeGiveTheFirstAuthored) {
  auto modes = Table(R"({"GameModesDirectory":[
    {"key":"Skins1","banner":"b","stars":100,"mode":"skins","lvls":0},
    {"key":"Rescue","banner":"b","stars":5,"mode":"rescue","lvls":8},
    {"key":"Skins2","banner":"b","stars":50,"mode":"skins","lvls":0}]})");
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->GetIndex("skins"), "Skins1");
  // The two skins entries differ in stars, so 100 rather than 50 shows that ForMode picks the same
  // entry as GetIndex.
  EXPECT_EQ(modes->ForMode("skins")->stars, 100);
  EXPECT_EQ(modes->ForMode("rescue")->lvls, 8);
}

TEST(DirectoryGameModes, UnknownModeStopsItsLookupWithALogLine) {
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  auto modes = Table(R"({"GameModesDirectory":[{"key":"GameMode1","banner":"b","stars":0,"mode":"normal","lvls":3}]})");
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->ForMode("oneshot"), nullptr);
  EXPECT_EQ(engine::log().Count("modes.json: no entry for the mode 'oneshot'", engine::LogLevel::Error), 1);
  // What a caller that looks up the empty key of GetIndex meets.
  EXPECT_EQ(modes->GameModesDirectory.Get(modes->GetIndex("oneshot")), nullptr);
  // The failed GetIndex arrives here as an empty key, so this message can no longer tell which
  // mode was asked for.
  EXPECT_EQ(engine::log().Count("modes.json: no entry under the key ''", engine::LogLevel::Error), 1);
}

TEST(DirectoryGameModes, EntriesNeedEveryFieldAndASaneLevelCount) {
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  // The first three entries break one rule each: no banner, a level count below zero, and one far
  // too large. "Good" shows that negative stars and zero levels are accepted. All four share the
  // mode "normal", so finding "Good" also proves that a refused entry cannot be reached by its
  // mode.
  auto modes = Table(R"({"GameModesDirectory":[
    {"key":"NoBanner","stars":0,"mode":"normal","lvls":3},
    {"key":"Negative","banner":"b","stars":0,"mode":"normal","lvls":-1},
    {"key":"Huge","banner":"b","stars":0,"mode":"normal","lvls":100000000},
    {"key":"Good","banner":"b","stars":-4,"mode":"normal","lvls":0}]})");
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->GameModesDirectory.size(), 1u);
  EXPECT_EQ(modes->GetIndex("normal"), "Good");
  EXPECT_EQ(engine::log().Count("modes.json: /GameModesDirectory/0/banner: expected a text"), 1);
  EXPECT_EQ(engine::log().Count("modes.json: /GameModesDirectory/1/lvls"), 1);
  EXPECT_EQ(engine::log().Count("modes.json: /GameModesDirectory/2/lvls"), 1);
}

}  // namespace
