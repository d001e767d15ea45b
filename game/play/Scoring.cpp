/*
 * Rates a level by bombs used: with 2 gold and 7 normal, 4 used gives 2 stars, 5 gives 1, 9 gives
 * 0.
 */
#include "game/play/Scoring.h"

namespace game {

int StarsFor(int used, int gold, int normal) {
  // Tested first, so using up a stock of gold bombs alone still gives 3.
  if (used <= gold) return 3;
  if (used <= gold + normal / 3) return 2;
  if (used != gold + normal) return 1;
  return 0;
}

int MoneyForStars(int previousStars, int stars) { return stars > previousStars ? (stars - previousStars) * 10 : 0; }

}  // namespace game
