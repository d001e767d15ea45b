/*
 * Builds the composed store keys and does the level arithmetic behind them. The joined text is the
 * identity of a saved entry, so changing a prefix or separator would orphan existing saves.
 */
#include "game/data/StoreKeys.h"

#include <cmath>

namespace game::keys {

IntKey LevelResult(int level, const std::string& mode) { return {std::to_string(level) + "-" + mode, ResultNone}; }

// Results 0 and 1 both give 0 stars, 4 gives 3.
int StarsOfResult(int result) { return result > 0 ? result - 1 : 0; }

int ResultOfStars(int stars) { return stars + 1; }

IntKey Tutorial(const std::string& mode) { return {"Tutorial-" + mode, 0}; }

IntKey TutorialOverlay(const std::string& mode) { return {"Tutorial1-" + mode, 0}; }

// Level 16 gives floor(0.9375) + 1 = 1, level 17 gives 2.
int WorldOf(int level) {
  // floor, not truncation: the level 0 of a tutorial started from the splash is world 0.
  return static_cast<int>(std::floor((static_cast<double>(level) - 1.0) * 0.0625)) + 1;
}

IntKey WorldUnlocked(int world, const std::string& mode) {
  return {"worldUnlocked_" + std::to_string(world) + "_" + mode, 0};
}

IntKey ModeUnlocked(const std::string& mode) { return {"modeUnlocked_" + mode, 0}; }

IntKey Skin(const std::string& skin) { return {"Skin_" + skin, 0}; }

}  // namespace game::keys
