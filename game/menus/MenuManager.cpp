/*
 * Runs the main menu's panels, labels and the way into play. Panels go through SetShown, so each
 * uses its PanelTween when it has one, and IsOpen treats a closing panel as already gone. leaving_
 * is the shared guard: BeginLeaving sets it, Update ignores the back key while it is set, and only
 * CancelLeaving clears it. Play runs from StartPlay through a timed call to SendToCurrentLevel,
 * which stores level and mode before LoadSceneNamed asks for the scene. Money and stars are reread
 * from the store and the model whenever their labels are refreshed.
 */
#include "game/menus/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/data/ModeIds.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/menus/HandlerConfig.h"
#include "game/menus/HandlerGameModes.h"
#include "game/menus/HandlerStore.h"
#include "game/menus/PanelTween.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SceneNames.h"
#include "game/services/Analytics.h"
#include "game/services/RewardedAds.h"

namespace game {

namespace {

// An unset panel is skipped, so the Show methods can name panels that a given menu does not have.
void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (!panel) return;
  if (shown) PanelTween::Show(panel.get());
  else PanelTween::Hide(panel.get());
}

}  // namespace

// Null and inactive panels count as closed. A panel without a PanelTween is open whenever it is
// active; one with a tween stops being open as soon as it starts closing, though it is still
// visible.
bool MenuManager::IsOpen(const engine::GameObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return false;
  const PanelTween* tween = panel->GetComponent<PanelTween>();
  return !tween || !tween->closing();
}

// The model must be found before UpdateStars, which counts through it. The skins panel opens last,
// over a menu that is already filled in.
void MenuManager::Start() {
  model = engine::FindObjectOfType<ModelData>();
  ChooseBackGround();
  UnlockFirstExplosion();
  UpdateMoney();
  UpdateStars();
  keys::Tries.Write(1);
  if (startOnSkins) ShowSkins();
}

void MenuManager::Update() {
  if (leaving_) return;
  if (engine::input().TakeBack()) Back();
}

// The guard comes first, so a second tap neither restarts the transition nor queues another load.
// Invoke finds its target by text, so the name has to match the op registered at the end of the
// file.
void MenuManager::StartPlay() {
  if (!BeginLeaving()) return;
  ShowTransition();
  Invoke("SendToCurrentLevel", kPlayDelay);
}

void MenuManager::ShowTransition() {
  engine::Animator* animator = transition ? transition->GetComponent<engine::Animator>() : nullptr;
  if (!animator) {
    engine::LogError("main menu '", name(), "': no transition with an Animator set; the scene changes without it");
    return;
  }
  animator->SetTrigger("Launch");
}

// Level and mode are stored as a pair because a level number means nothing without its mode;
// ChooseBackGround reads both back.
void MenuManager::SetLevel(int lvl, const std::string& mode) {
  keys::Level.Write(lvl);
  keys::Mode.Write(mode);
}

void MenuManager::ShowMainLevels() {
  SetShown(mainMenu, false);
  SetShown(modes, false);
  SetShown(mainLevelList, true);
}

void MenuManager::ShowLevelList(std::string list) {
  engine::Ref<engine::GameObject> shown;
  // Any other text returns before a panel is touched, so the current screen stays up. The normal
  // mode's list has its own method, ShowMainLevels.
  if (list == modes::Rescue) shown = rescueLevelList;
  else if (list == modes::Oneshot) shown = oneshotLevelList;
  else return;
  SetShown(shown, true);
  SetShown(mainMenu, false);
  SetShown(modes, false);
}

void MenuManager::ShowMainMenu() {
  SetShown(mainMenu, true);
  HideLevelLists();
  SetShown(modes, false);
  SetShown(Skins, false);
  SetShown(skinsBg, false);
}

void MenuManager::ShowModes() {
  SetShown(mainMenu, false);
  HideLevelLists();
  SetShown(modes, true);
  // The mode buttons refresh only while they are live.
  UpdateStars();
}

void MenuManager::HideLevelLists() {
  SetShown(mainLevelList, false);
  SetShown(rescueLevelList, false);
  SetShown(oneshotLevelList, false);
}

void MenuManager::ShowConfig() { SetShown(config, true); }

void MenuManager::ShowSkins() {
  SetShown(mainMenu, false);
  SetShown(Skins, true);
  SetShown(skinsBg, true);
}

// The amount is read from the store each time, so call this after writing keys::Money; the label
// does not follow by itself.
void MenuManager::UpdateMoney() {
  if (!money) {
    engine::LogError("main menu '", name(), "': no money label set");
    return;
  }
  money->SetText("$ " + std::to_string(keys::Money.Read()));
}

// The model recounts before the label reads its total. The mode buttons are checked even when
// there is no model.
void MenuManager::UpdateStars() {
  if (model) {
    model->UpdateStars();
    if (starsLabel) starsLabel->SetText(std::to_string(model->stars));
  }
  for (HandlerGameModes* button : engine::FindObjectsOfType<HandlerGameModes>()) button->CheckStars();
}

void MenuManager::UnlockFirstExplosion() {
  // A stored explosion marks a player who is already set up, so later visits leave the player's
  // choice alone. The SaveTogether lives to the end of the function and spans all three writes.
  if (keys::Explosion.Exists()) return;
  SaveTogether starting;
  keys::Skin(keys::StartingSkin).Write(1);
  keys::Skin(keys::SecondSkin).Write(1);
  keys::Explosion.Write(keys::StartingSkin);
}

void MenuManager::ShowStore() { SetShown(store, true); }

void MenuManager::CloseStore() {
  if (store)
    if (auto* handler = store->GetComponent<HandlerStore>()) handler->CloseReward();
  SetShown(store, false);
}

// The template path joins mode and world: mode "normal" in world 2 gives "Backgrounds/normal_2".
// With no stored level, level 1 is used.
void MenuManager::ChooseBackGround() {
  const int lvl = keys::Level.ReadOr(1);
  const std::string mode = keys::Mode.Read();
  const std::string path = "Backgrounds/" + mode + "_" + std::to_string(keys::WorldOf(lvl));
  engine::LogInfo(path);
  engine::GameObject* parent = engine::FindObject("backgroundSkins");
  if (!parent) {
    engine::LogError("main menu '", name(), "': no object named 'backgroundSkins'; ", path, " is not placed");
    return;
  }
  engine::GameObject* tpl = engine::Engine::current().resources().LoadTemplate(path);
  if (!tpl) {
    // The menu goes on over its plain backdrop.
    engine::LogError("main menu '", name(), "': no background template ", path, "; the menu shows without it");
    return;
  }
  engine::GameObject* placed = engine::Instantiate(tpl, &parent->transform());
  // The background goes in front of the parent's other children in sibling order, whatever was
  // there before.
  if (placed) placed->transform().SetAsFirstSibling();
}

// Nothing is paid here; the money is added in RewardForAd.
void MenuManager::ShowAdForMoney() {
  RewardedAds* ads = engine::FindObjectOfType<RewardedAds>();
  if (!ads) {
    engine::LogInfo("main menu: no ads manager in the scene; no money ad");
    return;
  }
  ads->ShowRewardedAd(RewardedAds::kMoney);
}

void MenuManager::RewardForAd() {
  {
    // The inner braces end the SaveTogether before the label and the store react. With 120 stored,
    // 170 is written and the label then shows "$ 170".
    SaveTogether reward;
    keys::Money.Write(keys::Money.Read() + kAdMoney);
  }
  UpdateMoney();
  if (HandlerStore* handler = engine::FindObjectOfType<HandlerStore>()) handler->ShowReward(1);
}

// Panels are tested from the topmost down, and one press closes one layer, so the order of these
// checks is the stacking order. Since a closing panel is not open, a second press during the
// store's closing tween already acts on what lies beneath it.
void MenuManager::Back() {
  if (IsOpen(quitConfirm.get())) return CancelQuit();
  if (IsOpen(store.get())) return CloseStore();
  if (IsOpen(config.get())) {
    // The settings handler gets to close its own panel when there is one; otherwise the panel is
    // just hidden.
    if (auto* handler = config->GetComponent<HandlerConfig>()) handler->CloseConfig();
    else SetShown(config, false);
    return;
  }
  if (IsOpen(Skins.get())) return ShowMainMenu();
  // A level list goes back one step to the modes screen, or straight to the main panel in a menu
  // that has no modes screen.
  if (IsOpen(mainLevelList.get()) || IsOpen(rescueLevelList.get()) || IsOpen(oneshotLevelList.get())) {
    if (modes) return ShowModes();
    return ShowMainMenu();
  }
  if (IsOpen(modes.get())) return ShowMainMenu();
  AskQuit();
}

void MenuManager::AskQuit() {
  // Without a confirmation panel there is nothing to ask with, so the game quits at once.
  if (!quitConfirm) {
    QuitGame();
    return;
  }
  SetShown(quitConfirm, true);
}

void MenuManager::CancelQuit() { SetShown(quitConfirm, false); }

void MenuManager::QuitGame() {
  engine::LogInfo("main menu: the player quits the game");
  engine::Engine::current().Quit();
}

void MenuManager::SendToCurrentLevel() {
  // With no model, mode table or normal mode, lvls stays 0, the search is skipped and level 1 is
  // chosen.
  int lvls = 0;
  if (model && model->directoryModes)
    if (const GameModeData* normal = model->directoryModes->ForMode(modes::Normal)) lvls = normal->lvls;
  bool found = false;
  for (int n = 1; n <= lvls; ++n) {
    // The first level without a result wins: if 1 to 4 have results and 5 has none, level 5 is
    // stored and loaded.
    if (keys::LevelResult(n, modes::Normal).Read() != keys::ResultNone) continue;
    SetLevel(n, modes::Normal);
    // Past level 1 the tutorial flag is not consulted. Level 1 falls through to the check below,
    // as does a player with every level finished, who starts again at level 1.
    if (n > 1) {
      LoadSceneNamed(scenes::Game);
      return;
    }
    found = true;
    break;
  }
  if (!found) SetLevel(1, modes::Normal);
  if (keys::TutorialNormal.Read() != 0) {
    LoadSceneNamed(scenes::Game);
  } else {
    LoadSceneNamed(scenes::Intro);
    // The scene is replaced at the end of the frame, so the menu is still alive to send this.
    Analytics::Send("02_TapPlay");
  }
}

bool MenuManager::BeginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

// On success leaving_ stays set, which keeps the menu from starting another change until the scene
// is replaced. Both failures, no loader and an unknown scene, end in CancelLeaving.
void MenuManager::LoadSceneNamed(const std::string& scene) {
  SceneLoader* loader = GetComponent<SceneLoader>();
  if (!loader) {
    engine::LogError("main menu '", name(), "' has no SceneLoader on its object; '", scene, "' is not loaded");
  } else if (loader->TryLoadScene(scene)) {
    return;
  }
  CancelLeaving();
}

void MenuManager::CancelLeaving() {
  leaving_ = false;
  if (auto* animator = transition ? transition->GetComponent<engine::Animator>() : nullptr) {
    // A trigger still waiting to be used could start the transition again after "Reveal", so it is
    // cleared first.
    animator->ResetTrigger("Launch");
    animator->Play("Reveal");
  }
}

}  // namespace game

using game::MenuManager;
// Content and timed calls reach these members by the quoted names, so renaming one means changing
// everything that uses the text. The model is not listed because Start finds it.
REGISTER_TYPE(MenuManager, engine::Behaviour) {
  t.field("mainMenu", &MenuManager::mainMenu);
  t.field("config", &MenuManager::config);
  t.field("Skins", &MenuManager::Skins);
  t.field("skinsBg", &MenuManager::skinsBg);
  t.field("mainLevelList", &MenuManager::mainLevelList);
  t.field("rescueLevelList", &MenuManager::rescueLevelList);
  t.field("oneshotLevelList", &MenuManager::oneshotLevelList);
  t.field("store", &MenuManager::store);
  t.field("transition", &MenuManager::transition);
  t.field("money", &MenuManager::money);
  t.field("modes", &MenuManager::modes);
  t.field("starsLabel", &MenuManager::starsLabel);
  t.field("quitConfirm", &MenuManager::quitConfirm);
  t.field("startOnSkins", &MenuManager::startOnSkins);
  t.op("StartPlay", &MenuManager::StartPlay);
  t.op("ShowTransition", &MenuManager::ShowTransition);
  t.op("ShowMainLevels", &MenuManager::ShowMainLevels);
  t.op("ShowLevelList", &MenuManager::ShowLevelList);
  t.op("ShowMainMenu", &MenuManager::ShowMainMenu);
  t.op("ShowModes", &MenuManager::ShowModes);
  t.op("ShowConfig", &MenuManager::ShowConfig);
  t.op("ShowSkins", &MenuManager::ShowSkins);
  t.op("UpdateMoney", &MenuManager::UpdateMoney);
  t.op("UpdateStars", &MenuManager::UpdateStars);
  t.op("ShowStore", &MenuManager::ShowStore);
  t.op("CloseStore", &MenuManager::CloseStore);
  t.op("ChooseBackGround", &MenuManager::ChooseBackGround);
  t.op("ShowAdForMoney", &MenuManager::ShowAdForMoney);
  t.op("RewardForAd", &MenuManager::RewardForAd);
  t.op("Back", &MenuManager::Back);
  t.op("AskQuit", &MenuManager::AskQuit);
  t.op("CancelQuit", &MenuManager::CancelQuit);
  t.op("QuitGame", &MenuManager::QuitGame);
  t.op("SendToCurrentLevel", &MenuManager::SendToCurrentLevel);
}
