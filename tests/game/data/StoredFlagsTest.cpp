/*
 * Checks that entering the skins offer is remembered in the store, where EnterSkins writes 1 and
 * HasEnteredSkins reads it back.
 */
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/data/StoredFlags.h"
#include "support/TestGame.h"

namespace {

using game::StoredFlags;
using testing_support::TestGame;

TEST(StoredFlags, SkinsOfferTakenOnceItIsEntered) {
  TestGame g;
  EXPECT_FALSE(StoredFlags::HasEnteredSkins());
  StoredFlags::EnterSkins();
  EXPECT_TRUE(StoredFlags::HasEnteredSkins());
  EXPECT_EQ(g.engine().store().GetInt("HasEnteredSkins", 0), 1);
}

TEST(StoredFlags, AnyValueButZeroCountsAsEntered) {
  TestGame g;
  // The flag is set by anything other than zero, unlike the switches of ModelData, where only 1
  // means on.
  for (const int stored : {2, -1}) {
    g.engine().store().SetInt("HasEnteredSkins", stored);
    EXPECT_TRUE(StoredFlags::HasEnteredSkins()) << stored;
  }
  g.engine().store().SetInt("HasEnteredSkins", 0);
  EXPECT_FALSE(StoredFlags::HasEnteredSkins());
}

}  // namespace
