/*
 * Checks how the sound table finds, loads and keeps its clips. Each test builds a small table from
 * JSON text with Table, then asks it for clips by key and index. Failed lookups return null and
 * log an error, so those tests clear the log first and then count exact messages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/data/DictionaryFX.h"
#include "support/TestGame.h"

namespace {

using game::DictionaryFX;
using testing_support::TestGame;

// No file is read: "fx.json" is just the source name that the log messages start with.
std::shared_ptr<DictionaryFX> Table(const char* json) {
  return DictionaryFX::FromJson(nlohmann::json::parse(json), "fx.json");
}

TEST(DictionaryFX, ClipsByIndexLoadOnceFromTheBuiltSounds) {
  TestGame g;
  auto fx = Table(R"({"FXDictionary":[{"key":"explosion","clip":["Sounds/Explosion/explosion_1",
                                       "Sounds/Explosion/explosion_2","Sounds/Explosion/explosion_3"]}]})");
  ASSERT_NE(fx, nullptr);
  auto small = fx->Clip("explosion", 0);
  // Indexes count from 0, so clip 2 is explosion_3.
  auto big = fx->Clip("explosion", 2);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->name(), "explosion_3");
  EXPECT_GT(big->length(), small->length());  // a bigger blast rumbles longer
  // Equal shared pointers mean the same clip object, not a second load.
  EXPECT_EQ(fx->Clip("explosion", 2), big);   // cached
}

TEST(DictionaryFX, MissingEntryIndexOrFileGivesNoClipAndALogLine) {
  TestGame g;
  auto fx = Table(R"({"FXDictionary":[{"key":"goat","clip":["Sounds/Goat/goat_1","Sounds/Goat/nothing_here"]}]})");
  ASSERT_NE(fx, nullptr);
  engine::log().ClearLines();
  // Four ways to fail: an unknown key, an index past the end, a negative index, and a valid index
  // whose file is missing. Each must log its own line once.
  EXPECT_EQ(fx->Clip("glass", 0), nullptr);
  EXPECT_EQ(fx->Clip("goat", 2), nullptr);
  EXPECT_EQ(fx->Clip("goat", -1), nullptr);
  EXPECT_EQ(fx->Clip("goat", 1), nullptr);
  EXPECT_EQ(engine::log().Count("fx.json: no entry under the key 'glass'", engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::log().Count("fx.json: the sound 'goat' has 2 clips, no clip 2", engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::log().Count("fx.json: the sound 'goat' has 2 clips, no clip -1", engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::log().Count("fx.json: clip 1 of the sound 'goat'", engine::LogLevel::Error), 1);
  // The failures before it must not spoil the entry's good clip.
  EXPECT_NE(fx->Clip("goat", 0), nullptr);
}

TEST(DictionaryFX, UnsafeClipPathIsAnAuthoringError) {
  TestGame g;
  engine::log().ClearLines();
  auto fx = Table(R"({"FXDictionary":[{"key":"x","clip":["../../etc/passwd"]}]})");
  ASSERT_NE(fx, nullptr);
  // Counted before the first Clip call, so the path is rejected while the table loads. The message
  // points at entry 0, clip 0; the table itself is still returned.
  EXPECT_EQ(engine::log().Count("fx.json: /FXDictionary/0/clip/0: '../../etc/passwd' is not a valid resource path"), 1);
  EXPECT_EQ(fx->Clip("x", 0), nullptr);
}

}  // namespace
