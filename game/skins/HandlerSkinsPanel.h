#pragma once
// The skins panel: every skin of the skin table as a button, bought at its price, equipped,
// or won at random by the gacha (one locked skin, each equally likely, equipped at once).
// The skins page plays a preview blast of the selected skin every 1.5 s; the gacha page
// pauses it. Everything lives in the store; a purchase's money, skin and equip land together.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/data/StoreKey.h"
#include "game/data/StoreKeys.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ControllerSkinSelection;
class DirectorySkins;
class MenuManager;
class RandomBallColorGatcha;

class HandlerSkinsPanel : public engine::Behaviour {
 public:
  // Seconds from a gacha's press to its reward panel (the draw animation plays meanwhile).
  static constexpr float kRevealDelay = 2.3f;

  int gatchaCost = 300;
  engine::Ref<engine::GameObject> gatchaPanel;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::GameObject> buyPanel;
  engine::Ref<engine::GameObject> usePanel;
  engine::Ref<engine::GameObject> equippedPanel;
  engine::Template button;
  engine::Ref<engine::GameObject> skinsList;
  engine::Ref<engine::GameObject> currentButton;
  std::shared_ptr<const DirectorySkins> skins;
  engine::Ref<MenuManager> manager;
  float delay = 1.5f;
  double lastTime = 0;
  engine::Ref<engine::Button> skinButton;
  engine::Ref<engine::Button> gatchaButton;
  engine::Ref<engine::Button> buyButtonGatcha;
  engine::Ref<engine::Text> gatchaCostText;
  engine::Ref<RandomBallColorGatcha> ballRandom;
  int totalSkinsUnlocked = 0;
  IntKey UseSkinFirstTimeKey = keys::UseSkinFirstTime;
  IntKey BuyuSkinFirstTimeKey = keys::BuySkinFirstTime;
  // The price shown on the buy panel for the selected skin, and the line the gacha page
  // shows instead of its buy button once every skin is owned (both optional).
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::GameObject> allOwned;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void SelectSkin(engine::GameObject* g);
  void UseSkin();
  void BuySkin();
  void OpenSkins();
  void OpenGatcha();
  void BuyGatcha();
  void ShowReward();
  void ClaimGatcha();

  // The locked skins in table order: the ones a gacha can draw.
  std::vector<std::string> LockedSkins() const;

 private:
  void CheckIfUnlocked(engine::GameObject& g);
  void AssignCurrentSkin();
  static bool IsUnlocked(const std::string& name);
  static bool IsSelected(const std::string& name);
  void HideButtons();
  bool CheckSkinsCount();
  std::string UnlockSkinRandomSkin();
  // The button look of an owned skin: its preview shown, its lock mark hidden.
  void ShowOwned(engine::GameObject& g, const std::string& name);
  ControllerSkinSelection* preview();
  engine::GameObject* ButtonNamed(const std::string& name) const;
};

}  // namespace game
