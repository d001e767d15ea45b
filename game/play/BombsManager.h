#pragma once
// The bomb row: one icon per bomb of the level, normal ones first, gold ones last. Icons
// go dark from the last child backwards as bombs are used.
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class BombsManager : public engine::Behaviour {
 public:
  engine::Template normal;
  engine::Template gold;
  int numNormal = 0;
  int numGold = 0;
  int bombsUsed = 0;

  void SetBombs(int n, int g);
  bool areThereAnyBombs() const { return bombsUsed < numNormal + numGold; }
  void BombEvent();
};

}  // namespace game
