#pragma once
// The main menu: the money, the background of the player's current world, the panels (main
// panel, game modes, the three level lists, settings, skins, store), play at the first
// unfinished level of the normal mode, the money of a watched ad, and the back key.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/AdRewardReceiver.h"

namespace engine {
class Text;
}

namespace game {

class ModelData;
class SceneLoader;

class MenuManager : public engine::Behaviour, public AdRewardReceiver {
 public:
  // Seconds the transition plays before play starts.
  static constexpr float kPlayDelay = 0.6f;
  // Money a watched money ad pays.
  static constexpr int kAdMoney = 50;

  engine::Ref<engine::GameObject> mainMenu;
  engine::Ref<engine::GameObject> config;
  engine::Ref<engine::GameObject> Skins;
  engine::Ref<engine::GameObject> skinsBg;
  engine::Ref<engine::GameObject> mainLevelList;
  engine::Ref<engine::GameObject> rescueLevelList;
  engine::Ref<engine::GameObject> oneshotLevelList;
  engine::Ref<engine::GameObject> store;
  engine::Ref<engine::GameObject> transition;
  engine::Ref<engine::Text> money;
  engine::Ref<ModelData> model;
  // The game-modes screen, the total stars label and the quit question.
  engine::Ref<engine::GameObject> modes;
  engine::Ref<engine::Text> starsLabel;
  engine::Ref<engine::GameObject> quitConfirm;
  // The skins screen: the menu opened on its skins panel.
  bool startOnSkins = false;

  // Creation sequence: model, background, starting skins, money, stars, tries.
  void Start() override;
  // The back key closes what is open on top, and on the main panel asks before quitting.
  void Update() override;

  void StartPlay();
  void ShowTransition();
  void SetLevel(int lvl, const std::string& mode);
  void ShowMainLevels();
  void ShowLevelList(std::string list);
  void ShowMainMenu();
  void ShowModes();
  void ShowConfig();
  void ShowSkins();
  void UpdateMoney();
  void UpdateStars();
  void UnlockFirstExplosion();
  void ShowStore();
  void CloseStore();
  virtual void ChooseBackGround();
  void ShowAdForMoney();
  void RewardForAd() override;
  void Back();
  void AskQuit();
  void CancelQuit();
  void QuitGame();

  // Reached by StartPlay's timed invocation only.
  void SendToCurrentLevel();

  // A scene change starts once: false while one is already under way (a second tap on play
  // or a level button during the transition does nothing).
  bool BeginLeaving();
  // Loads a scene through the menu's own loader; when the scene is not part of the game the
  // transition opens again and the menu stays usable.
  void LoadSceneNamed(const std::string& scene);
  bool leaving() const { return leaving_; }
  // The scene change did not happen: the transition opens again and the menu takes taps.
  void CancelLeaving();

  // Whether a panel is shown and not on its way out.
  static bool IsOpen(const engine::GameObject* panel);

 private:
  void HideLevelLists();

  bool leaving_ = false;
};

}  // namespace game
