/*
 * Checks that the skin table keeps its valid entries in file order and drops those with a negative
 * cost or no preview, with a log line for each, and that ParticlePath composes a path from a skin
 * key and a number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/DirectorySkins.h"

namespace {

using game::DirectorySkins;

TEST(DirectorySkins, ReadsPreviewAndPriceInOrder) {
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  auto skins = DirectorySkins::FromJson(nlohmann::json::parse(R"({"SkinsDirectory":[
    {"key":"Explosion1","preview":"Art/Skins/Explosion1","cost":0},
    {"key":"HitWhite","preview":"Art/Skins/HitWhite","cost":0},
    {"key":"Free","preview":"Art/Skins/Free","cost":-5},
    {"key":"NoPicture","cost":10},
    {"key":"Frost","preview":"Art/Skins/Frost","cost":500}]})"),
                                        "skins.json");
  ASSERT_NE(skins, nullptr);
  const auto& entries = skins->SkinsDirectory.entries();
  // Five entries are authored and two are dropped, so Frost moves from authored index 4 to index
  // 2. The places in the log lines below still count authored positions. A cost of 0 is accepted.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "Explosion1");
  EXPECT_EQ(entries[1].first, "HitWhite");
  EXPECT_EQ(entries[2].first, "Frost");
  EXPECT_EQ(entries[2].second.cost, 500);
  EXPECT_EQ(entries[2].second.preview, "Art/Skins/Frost");
  EXPECT_EQ(engine::log().Count("skins.json: /SkinsDirectory/2/cost: a price may not be negative"), 1);
  EXPECT_EQ(engine::log().Count("skins.json: /SkinsDirectory/3/preview: expected a text"), 1);
}

TEST(DirectorySkins, ParticleTemplatePathOfASkin) {
  // The key is used twice, as the folder and as the start of the last part, which ends in an
  // underscore and the number.
  EXPECT_EQ(DirectorySkins::ParticlePath("Explosion1", 2), "Explosions/Explosion1/Explosion1_2");
  EXPECT_EQ(DirectorySkins::ParticlePath("HitWhite", 3), "Explosions/HitWhite/HitWhite_3");
}

}  // namespace
