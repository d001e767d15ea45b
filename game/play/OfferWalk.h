#pragma once
// After a level, at most one offer: the first entry of the mode table, in authored order,
// that is a mode newly unlocked by the total stars and not started yet, or the skins screen
// once the money passes its threshold. Every unlocked mode passed on the way is marked so.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameModeData.h"

namespace game {

struct OfferFacts {
  int stars = 0;  // the total over all modes
  int money = 0;
  std::string currentMode;
  bool enteredSkins = false;
  // Whether the player has played level 1 of a mode.
  std::function<bool(const std::string& mode)> started;
};

struct OfferWalk {
  std::vector<std::string> unlocked;  // modes to mark unlocked, in the order met
  std::optional<size_t> offer;        // index of the offered entry
};

OfferWalk WalkOffers(const std::vector<const GameModeData*>& modes, const OfferFacts& facts);

}  // namespace game
