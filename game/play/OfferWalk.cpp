#include "game/play/OfferWalk.h"

#include "game/data/ModeIds.h"

namespace game {

OfferWalk WalkOffers(const std::vector<const GameModeData*>& modes, const OfferFacts& facts) {
  OfferWalk walk;
  for (size_t i = 0; i < modes.size(); ++i) {
    const GameModeData& entry = *modes[i];
    if (entry.mode != modes::Skins) {
      if (entry.stars < 1) continue;            // always open
      if (facts.stars < entry.stars) continue;  // not yet unlocked
      if (entry.mode == facts.currentMode) continue;
      walk.unlocked.push_back(entry.mode);
      if (facts.started && facts.started(entry.mode)) continue;
    } else {
      if (facts.enteredSkins) continue;
      // For the skins offer the threshold is money.
      if (facts.money <= entry.stars) continue;
    }
    walk.offer = i;
    break;
  }
  return walk;
}

}  // namespace game
