#pragma once
// The explosion-types popup: accepting it sends its event every time, and the first time
// gives the player 300 money and makes the skins tutorial due at the next main menu.
#include "engine/core/Behaviour.h"
#include "game/data/StoreKey.h"
#include "game/data/StoreKeys.h"

namespace game {

class TutorialPopup : public engine::Behaviour {
 public:
  static constexpr int kGift = 300;

  IntKey firstGiveMoneyKey = keys::FirstGiveMoney;

  void AcceptButtonNormal();
};

}  // namespace game
