#pragma once
// The rules of a completed level's reward, as plain functions: the session calls them, the
// tests read them as tables.
namespace game {

// Stars (0 to 3) for `used` bombs of a stock of `gold` gold and `normal` normal ones: 3 while
// only the gold ones are used, 2 within a third of the normal ones more, 0 for the whole stock.
int StarsFor(int used, int gold, int normal);
// Money for raising a level's best from `previousStars` to `stars`: 10 a star above the best.
int MoneyForStars(int previousStars, int stars);

}  // namespace game
