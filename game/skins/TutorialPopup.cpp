#include "game/skins/TutorialPopup.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/PanelTween.h"
#include "game/services/Analytics.h"

namespace game {

void TutorialPopup::AcceptButtonNormal() {
  Analytics::Send("08_OkExplosionTypes");
  if (firstGiveMoneyKey.Read() == 0) {
    // The gift and its mark land together: never given twice, never marked and not given.
    SaveTogether gift;
    keys::Money.Write(keys::Money.Read() + kGift);
    firstGiveMoneyKey.Write(1);
    // With money to spend, the next main menu walks the player through the skins.
    if (keys::TutorialSkins1.Read() == 0) keys::TutorialSkins1.Write(1);
  }
  PanelTween::Hide(&gameObject());
}

}  // namespace game

using game::TutorialPopup;
REGISTER_TYPE(TutorialPopup, engine::Behaviour) { t.op("AcceptButtonNormal", &TutorialPopup::AcceptButtonNormal); }
