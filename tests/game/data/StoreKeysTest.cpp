/*
 * Pins the store keys of the game: their exact spelling, the value each gives when nothing is
 * stored, and the small conversions from level to world and between results and stars. Names and
 * conversions need no game, but reads and writes go to the store of the running one, so those
 * cases create a TestGame first. A failure among the names means that existing saves would no
 * longer be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store/Store.h"
#include "game/data/StoreKeys.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
using testing_support::TestGame;

TEST(StoreKeys, ComposedKeysSpellTheStoredNames) {
  EXPECT_EQ(keys::LevelResult(3, "rescue").name, "3-rescue");
  EXPECT_EQ(keys::LevelResult(0, "normal").name, "0-normal");
  EXPECT_EQ(keys::LevelResult(120, "oneshot").name, "120-oneshot");
  // The composed key and the fixed one must spell the same name, or code using one would not see
  // what code using the other wrote.
  EXPECT_EQ(keys::Tutorial("normal").name, keys::TutorialNormal.name);
  EXPECT_EQ(keys::TutorialNormal.name, "Tutorial-normal");
  EXPECT_EQ(keys::TutorialOverlay("rescue").name, "Tutorial1-rescue");
  EXPECT_EQ(keys::WorldUnlocked(2, "normal").name, "worldUnlocked_2_normal");
  EXPECT_EQ(keys::ModeUnlocked("oneshot").name, "modeUnlocked_oneshot");
  EXPECT_EQ(keys::Skin("HitWhite").name, "Skin_HitWhite");
  // All composed keys read as 0 when nothing is stored, so a level without a result and a world
  // without an unlock need no entry.
  for (const game::IntKey& k : {keys::LevelResult(1, "normal"), keys::TutorialOverlay("normal"),
                                keys::WorldUnlocked(1, "normal"), keys::ModeUnlocked("rescue"), keys::Skin("x")})
    EXPECT_EQ(k.fallback, 0) << k.name;
}

TEST(StoreKeys, WorldsHoldSixteenLevels) {
  // The world is the level divided by 16, rounded up: 16 gives 1, 17 gives 2, and -15 gives 0. The
  // case -16, which must give -1, catches a version that adds 15 and lets integer division cut
  // toward zero, since that would give 0.
  const std::pair<int, int> cases[] = {{1, 1}, {16, 1}, {17, 2}, {32, 2}, {33, 3}, {0, 0}, {-15, 0}, {-16, -1}};
  for (const auto& [level, world] : cases) EXPECT_EQ(keys::WorldOf(level), world) << "level " << level;
}

TEST(StoreKeys, StarsOfAResult) {
  // The stars are the result minus one, but not below zero: 4 gives 3, while 1, 0 and -2 all give
  // none.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {-2, 0}};
  for (const auto& [result, stars] : cases) EXPECT_EQ(keys::StarsOfResult(result), stars) << "result " << result;
  // The round trip starts from the stars because the other way loses information: the results 0
  // and 1 both mean no star.
  for (int stars = 0; stars <= 3; ++stars) EXPECT_EQ(keys::StarsOfResult(keys::ResultOfStars(stars)), stars);
  EXPECT_EQ(keys::ResultOfStars(3), keys::ResultMax);
}

// The names are what a player's saved progress is kept under: renaming one loses it.
TEST(StoreKeys, FixedKeysKeepTheirNamesAndFallbacks) {
  // Not named again, but the reads below go to this game's fresh store.
  TestGame g;
  // The stored texts "UseSkinFirsTime" and "BuySkinFirsTime" are one letter shorter than the names
  // of their constants. The text is what finds the saved value, so it has to stay as it is.
  const std::pair<const game::IntKey*, const char*> ints[] = {{&keys::FX, "FX"},
                                                              {&keys::Music, "Music"},
                                                              {&keys::Vibration, "Vibration"},
                                                              {&keys::Level, "level"},
                                                              {&keys::TutorialNormal, "Tutorial-normal"},
                                                              {&keys::Money, "money"},
                                                              {&keys::HasEnteredSkins, "HasEnteredSkins"},
                                                              {&keys::TutorialSkins1, "Tutorial_Skins1"},
                                                              {&keys::FirstGiveMoney, "firstGiveMoney"},
                                                              {&keys::FirstTimePlayedOneShot, "firstTimePlayedOneShot"},
                                                              {&keys::FirstTimePlayedSaveIt, "firstTimePlayedSaveIt"},
                                                              {&keys::UseSkinFirstTime, "UseSkinFirsTime"},
                                                              {&keys::BuySkinFirstTime, "BuySkinFirsTime"},
                                                              {&keys::TotalSessions, "TotalSessions"},
                                                              {&keys::Tries, "Tries"}};
  for (const auto& [key, name] : ints) EXPECT_EQ(key->name, name);
  // A fresh store answers every read with the catalogue's fallback.
  EXPECT_EQ(keys::FX.Read(), 1);
  EXPECT_EQ(keys::Music.Read(), 1);
  EXPECT_EQ(keys::Vibration.Read(), 1);
  EXPECT_EQ(keys::Level.Read(), 0);
  EXPECT_EQ(keys::Tries.Read(), 1);
  EXPECT_EQ(keys::Money.Read(), 0);
  EXPECT_EQ(keys::Mode.name, "mode");
  EXPECT_EQ(keys::Mode.Read(), "normal");
  EXPECT_EQ(keys::Explosion.name, "Explosion");
  EXPECT_EQ(keys::Explosion.Read(), "Explosion1");
  EXPECT_EQ(keys::CameraZoom.name, "CameraZoom");
  EXPECT_FLOAT_EQ(keys::CameraZoom.Read(), 2.0f);
  // Checked after the reads on purpose: answering with a fallback must not create an entry.
  for (const auto& [key, name] : ints) EXPECT_FALSE(key->Exists()) << name;
}

TEST(StoreKeys, ReadsAndWritesGoThroughTheStore) {
  TestGame g;
  engine::Store& store = g.engine().store();
  keys::LevelResult(3, "rescue").Write(4);
  EXPECT_EQ(store.GetInt("3-rescue", 0), 4);
  keys::Mode.Write("oneshot");
  EXPECT_EQ(store.GetString("mode", ""), "oneshot");
  keys::CameraZoom.Write(6.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("CameraZoom", 0), 6.0f);

  // Another fallback than the catalogue's, for the readers that pass one.
  EXPECT_EQ(keys::Level.ReadOr(1), 1);
  EXPECT_EQ(keys::Explosion.ReadOr(""), "");
  EXPECT_FALSE(keys::Explosion.Exists());
  keys::Explosion.Write("");
  EXPECT_TRUE(keys::Explosion.Exists());  // an entry, though its text is empty
  // The fallback depends on whether an entry exists, not on what it holds, so "Explosion1" no
  // longer appears.
  EXPECT_EQ(keys::Explosion.Read(), "");
}

}  // namespace
