/*
 * Runs a skin shop: a list of skin buttons, a buy, use or equipped panel for the selected one, and
 * a paid random draw. Start builds one button per table entry and names it after the skin's key;
 * the other methods use that name to find price, ownership and preview. Ownership, the equipped
 * skin and the money live in the key store, while currentButton is only the selection on screen.
 * Both ways of getting a skin write the payment, the ownership and the equip inside one
 * SaveTogether.
 */
#include "game/skins/HandlerSkinsPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/blast/ControllerSkinSelection.h"
#include "game/data/DirectorySkins.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PanelTween.h"
#include "game/services/Analytics.h"
#include "game/skins/RandomBallColorGatcha.h"

namespace game {

namespace {

constexpr engine::Color kTabOnView{1, 1, 1, 0.8f};

// Null for a null object or a missing child, so calls can be nested. In a skin button child 0 is
// the picture, child 1 the selection mark and child 2 the lock.
engine::GameObject* ChildOf(engine::GameObject* g, int index) {
  if (!g || g->transform().childCount() <= index) return nullptr;
  return &g->transform().GetChild(index)->gameObject();
}

void SetShown(engine::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}

void Tint(const engine::Ref<engine::Button>& tab, const engine::Color& color) {
  if (!tab) return;
  if (auto* image = tab->GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

// Looked up on each call and null when the object has no such component, so callers test the
// result.
ControllerSkinSelection* HandlerSkinsPanel::preview() { return GetComponent<ControllerSkinSelection>(); }

void HandlerSkinsPanel::OnEnable() { OpenSkins(); }

void HandlerSkinsPanel::Start() {
  manager = engine::FindObjectOfType<MenuManager>();
  if (!skins) {
    engine::LogError("skins panel '", name(), "' (", gameObject().sourceFile(), "): no skin table set");
    return;
  }
  if (!skinsList || !button) {
    engine::LogError("skins panel '", name(), "' (", gameObject().sourceFile(),
                     "): no skinsList or button template set");
    return;
  }
  for (const auto& [key, skin] : skins->SkinsDirectory.entries()) {
    engine::GameObject* g = engine::Instantiate(button, &skinsList->transform());
    if (!g) return;
    g->SetActive(true);
    g->SetName(key);
    // A click selects this button; bound on the button itself so that a copy of it (the
    // skins tutorial's) selects too.
    if (auto* b = g->GetComponent<engine::Button>())
      b->onClick.push_back({engine::Ref<engine::GameObject>(&gameObject()), "HandlerSkinsPanel", "SelectSkin",
                            engine::OpArg(engine::Ref<engine::GameObject>(g))});
    // Needs the name set above, because ownership is looked up by the object's name.
    CheckIfUnlocked(*g);
    if (engine::GameObject* picture = ChildOf(g, 0)) picture->SetActive(true);
  }
  // Counts the preview's wait from now, so the first burst comes after a full delay.
  lastTime = engine::time().time;
  OpenGatcha();
  // Has to follow the loop, since it searches the buttons built there for the equipped skin.
  AssignCurrentSkin();
  if (gatchaCostText) gatchaCostText->SetText("$" + std::to_string(gatchaCost));
}

void HandlerSkinsPanel::Update() {
  const double now = engine::time().time;
  ControllerSkinSelection* controller = preview();
  // lastTime moves only when a burst is fired, so after a long stay on the gacha panel the next
  // burst comes as soon as that panel is hidden.
  if (!(now > lastTime + delay) || !controller || controller->skin.empty()) return;
  if (gatchaPanel && gatchaPanel->activeSelf()) return;
  controller->CreateParticles({0, 1, 0}, 3);
  lastTime = now;
}

// Meant for one call per button: an owned skin adds one to totalSkinsUnlocked each time, so a
// second pass would count it twice. ShowOwned does the drawing without the counting, and purchases
// and draws use that.
void HandlerSkinsPanel::CheckIfUnlocked(engine::GameObject& g) {
  engine::GameObject* picture = ChildOf(&g, 0);
  engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
  if (!IsUnlocked(g.name())) {
    if (image) image->SetEnabled(false);
    if (engine::GameObject* lock = ChildOf(&g, 2)) {
      lock->SetActive(true);
      // The lock mark may carry the skin's price.
      if (auto* price = lock->GetComponentInChildren<engine::Text>(true))
        if (const SkinData* data = skins ? skins->SkinsDirectory.Get(g.name()) : nullptr)
          price->SetText("$" + std::to_string(data->cost));
    }
    return;
  }
  ShowOwned(g, g.name());
  ++totalSkinsUnlocked;
}

void HandlerSkinsPanel::ShowOwned(engine::GameObject& g, const std::string& name) {
  engine::GameObject* picture = ChildOf(&g, 0);
  engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
  const SkinData* data = skins ? skins->SkinsDirectory.Get(name) : nullptr;
  if (image && data) {
    // An empty preview name skips the search and ends in the same error as a name that finds no
    // sprite.
    image->sprite = data->preview.empty() ? nullptr : engine::Sprite::Find(data->preview);
    if (!image->sprite)
      engine::LogError(skins->SkinsDirectory.file(), ": the skin '", name, "' has no preview picture");
    image->SetEnabled(true);
  }
  if (engine::GameObject* lock = ChildOf(&g, 2)) lock->SetActive(false);
}

// Hidden buttons and those waiting to be destroyed do not match, so null can also mean that the
// list is inactive.
engine::GameObject* HandlerSkinsPanel::ButtonNamed(const std::string& skinName) const {
  if (!skinsList) return nullptr;
  for (engine::Transform* child : skinsList->transform().children()) {
    engine::GameObject& g = child->gameObject();
    if (g.name() == skinName && g.activeInHierarchy() && !g.destroyPending()) return &g;
  }
  return nullptr;
}

void HandlerSkinsPanel::AssignCurrentSkin() {
  const std::string equipped = keys::Explosion.Read();
  // Set before the button search, so the preview shows the equipped skin even when no button is
  // found for it.
  if (ControllerSkinSelection* controller = preview()) controller->skin = equipped;
  // Looked up among the skin buttons, where a skin's name is the name of exactly one object.
  engine::GameObject* found = ButtonNamed(equipped);
  if (!found) {
    engine::LogError("skins panel: no skin button for the equipped skin '", equipped, "'");
    return;
  }
  SelectSkin(found);
  engine::LogInfo(found->name());
}

bool HandlerSkinsPanel::IsUnlocked(const std::string& skinName) { return keys::Skin(skinName).Read() == 1; }

bool HandlerSkinsPanel::IsSelected(const std::string& skinName) {
  const std::string stored = keys::Explosion.ReadOr("");
  engine::LogInfo(stored, "  ", skinName);
  return stored == skinName;
}

void HandlerSkinsPanel::HideButtons() {
  SetShown(buyPanel.get(), false);
  SetShown(usePanel.get(), false);
  SetShown(equippedPanel.get(), false);
}

void HandlerSkinsPanel::SelectSkin(engine::GameObject* g) {
  // Selecting the current button again leaves the panels as they are, so UseSkin and BuySkin have
  // to switch the panels themselves.
  if (!g || g == currentButton.get()) return;
  HideButtons();
  currentButton = g;
  if (ControllerSkinSelection* controller = preview()) controller->skin = g->name();
  // The mark is cleared on every button, not just the previous one, so only the new selection
  // carries it.
  if (skinsList)
    for (engine::Transform* child : skinsList->transform().children())
      SetShown(ChildOf(&child->gameObject(), 1), false);
  SetShown(ChildOf(g, 1), true);
  // One of the three panels hidden above comes back: buy for a locked skin, equipped for the one
  // in use, and use for any other owned skin.
  if (!IsUnlocked(g->name())) {
    if (priceText)
      if (const SkinData* data = skins ? skins->SkinsDirectory.Get(g->name()) : nullptr)
        priceText->SetText("$" + std::to_string(data->cost));
    SetShown(buyPanel.get(), true);
  } else if (IsSelected(g->name())) {
    SetShown(equippedPanel.get(), true);
  } else {
    SetShown(usePanel.get(), true);
  }
}

void HandlerSkinsPanel::UseSkin() {
  if (!currentButton) return;
  const std::string skinName = currentButton->name();
  // Only an owned skin can be worn: equipping a locked one would give it away.
  if (!IsUnlocked(skinName)) {
    engine::LogError("skins panel: '", skinName, "' is not owned; it is not equipped");
    return;
  }
  SaveTogether equip;
  // The key goes from 0 to 1 on the first equip, so later ones skip the event.
  if (UseSkinFirstTimeKey.Read() == 0) {
    UseSkinFirstTimeKey.Write(1);
    Analytics::Send("10_EquipedSkin");
  }
  keys::Explosion.Write(skinName);
  HideButtons();
  SetShown(equippedPanel.get(), true);
}

void HandlerSkinsPanel::BuySkin() {
  if (!currentButton || !skins) return;
  const std::string skinName = currentButton->name();
  const SkinData* data = skins->SkinsDirectory.Get(skinName);
  if (!data) return;
  if (IsUnlocked(skinName)) return;  // never charged twice
  const int m = keys::Money.Read();
  // The checks all come before the first write, so a refused purchase changes nothing. Exactly
  // enough is accepted: 500 against a cost of 500 leaves 0.
  if (m < data->cost) return;
  // The money, the skin and its equip land in the store together or not at all.
  SaveTogether purchase;
  keys::Money.Write(m - data->cost);
  if (manager) manager->UpdateMoney();
  HideButtons();
  // Must come before UseSkin, which refuses a skin that is not stored as owned.
  keys::Skin(skinName).Write(1);
  ShowOwned(*currentButton, skinName);
  UseSkin();
  SetShown(equippedPanel.get(), true);
}

void HandlerSkinsPanel::OpenGatcha() {
  Tint(gatchaButton, kTabOnView);
  Tint(skinButton, engine::Color::White());
  SetShown(gatchaPanel.get(), true);
  if (buyButtonGatcha) SetShown(&buyButtonGatcha->gameObject(), true);
  SetShown(rewardPanel.get(), false);
  // Comes last because it can undo the buy button shown above: with no locked skin left the button
  // is hidden again.
  CheckSkinsCount();
}

void HandlerSkinsPanel::OpenSkins() {
  Tint(skinButton, kTabOnView);
  Tint(gatchaButton, engine::Color::White());
  // This panel is the only thing the two tabs switch besides their tints and the gacha's own
  // parts; the skin list itself is not touched.
  SetShown(gatchaPanel.get(), false);
}

// Read from the store on each call, so a skin written just before is already left out. Without a
// table the list is empty, which the callers take as nothing left to win.
std::vector<std::string> HandlerSkinsPanel::LockedSkins() const {
  std::vector<std::string> locked;
  if (!skins) return locked;
  for (const auto& entry : skins->SkinsDirectory.entries())
    if (keys::Skin(entry.first).Read() == 0) locked.push_back(entry.first);
  return locked;
}

// Brings the buy button, the all-owned notice and the offer picture in line with the store, and
// returns whether a skin is left to draw.
bool HandlerSkinsPanel::CheckSkinsCount() {
  const bool remains = !LockedSkins().empty();
  if (buyButtonGatcha) SetShown(&buyButtonGatcha->gameObject(), remains);
  SetShown(allOwned.get(), !remains);
  if (engine::GameObject* offer = ChildOf(ChildOf(gatchaPanel.get(), 1), 0))
    if (auto* image = offer->GetComponent<engine::Image>()) image->SetEnabled(remains);
  return remains;
}

void HandlerSkinsPanel::BuyGatcha() {
  const int m = keys::Money.Read();
  // Tested before the locked skins, so a player short of money is sent to the store even when
  // every skin is owned.
  if (m < gatchaCost) {
    if (manager) manager->ShowStore();
    return;
  }
  // Nothing left to win: nothing is charged, the equipped skin stays, and no draw is offered.
  if (LockedSkins().empty()) {
    engine::LogInfo("skins panel: every skin is owned; no gacha");
    CheckSkinsCount();
    return;
  }
  if (totalSkinsUnlocked <= 1) Analytics::Send("09_BuyFirstSkin");
  SetShown(rewardPanel.get(), false);
  // The money, the won skin and its equip land in the store together or not at all.
  SaveTogether gacha;
  keys::Money.Write(m - gatchaCost);
  if (manager) manager->UpdateMoney();
  if (gatchaPanel)
    if (auto* animator = gatchaPanel->GetComponent<engine::Animator>()) animator->SetTrigger("Launch");
  if (ballRandom) ballRandom->ChooseOne();
  // Hidden during the reveal so that it cannot start another draw; ClaimGatcha brings it back if
  // skins remain.
  if (buyButtonGatcha) SetShown(&buyButtonGatcha->gameObject(), false);
  // Only the display waits: the skin is drawn and written further down in this same call.
  Invoke("ShowReward", kRevealDelay);
  // Never the empty result, because the case of no locked skins has returned above.
  const std::string won = UnlockSkinRandomSkin();
  keys::Explosion.Write(won);
  // Reads the equipped skin back from the store, so it has to follow the write.
  AssignCurrentSkin();
  if (BuyuSkinFirstTimeKey.Read() == 0) {
    BuyuSkinFirstTimeKey.Write(1);
    Analytics::Send("09_BuyFirstSkin");
  }
}

std::string HandlerSkinsPanel::UnlockSkinRandomSkin() {
  const std::vector<std::string> locked = LockedSkins();
  // Past this line the skin table is set, since LockedSkins returns nothing without one; the
  // lookup below relies on that.
  if (locked.empty()) return "";
  // Draws from the locked skins only, so one already owned cannot come up and waste the payment.
  const std::string won = locked[size_t(engine::random().Range(0, int(locked.size())))];
  keys::Skin(won).Write(1);
  if (skinsList)
    for (engine::Transform* child : skinsList->transform().children())
      if (child->gameObject().name() == won) ShowOwned(child->gameObject(), won);
  // The reward picture is set while BuyGatcha has the panel hidden, which leaves ShowReward only
  // the reveal.
  if (engine::GameObject* picture = ChildOf(ChildOf(rewardPanel.get(), 0), 0))
    if (auto* image = picture->GetComponent<engine::Image>())
      if (const SkinData* data = skins->SkinsDirectory.Get(won)) image->sprite = engine::Sprite::Find(data->preview);
  return won;
}

void HandlerSkinsPanel::ShowReward() {
  if (rewardPanel) PanelTween::Show(rewardPanel.get());
}

void HandlerSkinsPanel::ClaimGatcha() {
  // After the last skin was won CheckSkinsCount returns false, and the buy button stays hidden.
  if (CheckSkinsCount() && buyButtonGatcha) SetShown(&buyButtonGatcha->gameObject(), true);
  SetShown(rewardPanel.get(), false);
}

}  // namespace game

using game::HandlerSkinsPanel;
REGISTER_TYPE(HandlerSkinsPanel, engine::Behaviour) {
  t.field("gatchaCost", &HandlerSkinsPanel::gatchaCost, 0, 1000000);
  t.field("gatchaPanel", &HandlerSkinsPanel::gatchaPanel);
  t.field("rewardPanel", &HandlerSkinsPanel::rewardPanel);
  t.field("buyPanel", &HandlerSkinsPanel::buyPanel);
  t.field("usePanel", &HandlerSkinsPanel::usePanel);
  t.field("equippedPanel", &HandlerSkinsPanel::equippedPanel);
  t.field("button", &HandlerSkinsPanel::button);
  t.field("skinsList", &HandlerSkinsPanel::skinsList);
  t.field("skins", &HandlerSkinsPanel::skins);
  t.field("skinButton", &HandlerSkinsPanel::skinButton);
  t.field("gatchaButton", &HandlerSkinsPanel::gatchaButton);
  t.field("buyButtonGatcha", &HandlerSkinsPanel::buyButtonGatcha);
  t.field("gatchaCostText", &HandlerSkinsPanel::gatchaCostText);
  t.field("ballRandom", &HandlerSkinsPanel::ballRandom);
  t.field("priceText", &HandlerSkinsPanel::priceText);
  t.field("allOwned", &HandlerSkinsPanel::allOwned);
  // Some of these names are also used as strings: Start binds "SelectSkin" to the clicks and
  // BuyGatcha passes "ShowReward" to Invoke, so a rename has to cover those places too.
  t.op("SelectSkin", &HandlerSkinsPanel::SelectSkin);
  t.op("UseSkin", &HandlerSkinsPanel::UseSkin);
  t.op("BuySkin", &HandlerSkinsPanel::BuySkin);
  t.op("OpenSkins", &HandlerSkinsPanel::OpenSkins);
  t.op("OpenGatcha", &HandlerSkinsPanel::OpenGatcha);
  t.op("BuyGatcha", &HandlerSkinsPanel::BuyGatcha);
  t.op("ShowReward", &HandlerSkinsPanel::ShowReward);
  t.op("ClaimGatcha", &HandlerSkinsPanel::ClaimGatcha);
}
