#pragma once
// Picks the colours of the gacha ball for a draw: one authored pair at random, its bottom on
// child 0's image and its top on child 1's.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/skins/BallColor.h"

namespace game {

class RandomBallColorGatcha : public engine::Behaviour {
 public:
  std::vector<BallColor> balls;

  void ChooseOne();
};

}  // namespace game
