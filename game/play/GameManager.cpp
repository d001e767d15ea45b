/*
 * Runs one level of a play scene from set-up to rating and on to the next scene. Start places the
 * background, calls the LoadLevel hook, then uses the LevelData in the scene to set bombs and
 * zoom. Blasts arrive through BombEvent and lead to the restart offer; lost targets arrive through
 * EventObjDestroyed and lead to Complete, which pays money, stores the result and decides offers.
 * The stored Level and Mode keys tie the steps together: set-up, money, result and scene choice
 * all read them.
 */
#include "game/play/GameManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ModeIds.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/data/StoredFlags.h"
#include "game/data/TranslateThisText.h"
#include "game/effects/CameraZoom.h"
#include "game/menus/ButtonToNewMode.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SceneNames.h"
#include "game/play/BombsManager.h"
#include "game/play/LevelData.h"
#include "game/play/PointsCounter.h"
#include "game/play/ModeLevel.h"
#include "game/play/OfferWalk.h"
#include "game/play/Scoring.h"
#include "game/play/WinHandler.h"
#include "game/services/Analytics.h"
#include "game/services/RewardedAds.h"

namespace game {

// The order matters: a hook that sets creationFailed ends the set-up, and LevelData is looked up
// only after LoadLevel has had its chance to place the level. If LoadLevel places nothing, a level
// already in the scene is used.
void GameManager::Start() {
  model = engine::FindObjectOfType<ModelData>();
  ChooseBackGround();
  if (creationFailed) return;
  LoadLevel();
  if (creationFailed) return;
  level = engine::FindObjectOfType<LevelData>();
  // CameraZoom and SetBombs read level without a check of their own, so they must not be reached
  // while it is null.
  if (!level) {
    engine::LogError("level session '", name(), "': the level has no LevelData; no bombs, zoom or overlay");
    return;
  }
  SetObjectsTarget();
  SetBombs();
  CameraZoom();
  adsManager = engine::FindObjectOfType<RewardedAds>();
  if (adsManager && Skip) {
    if (auto* button = Skip->GetComponent<engine::Button>())
      button->interactable = adsManager->IsAdReady(RewardedAds::kPlacement);
  }
  if (instructionsTemplate) ShowInstructions();
}

void GameManager::CameraZoom() {
  engine::Camera* cam = engine::Camera::main();
  // Inside this method the plain name CameraZoom means the method, so the component type needs its
  // game:: prefix.
  game::CameraZoom* zoom = cam ? cam->GetComponent<game::CameraZoom>() : nullptr;
  if (!zoom) {
    engine::LogError("level session '", name(), "': the main camera has no CameraZoom; the level's zoom is not set");
    return;
  }
  zoom->zoomTarget = level->cameraZoom;
  zoom->isEnableZoom = true;
  // The next scene's camera starts at this zoom.
  keys::CameraZoom.Write(level->cameraZoom);
}

void GameManager::LoadLevel() {}

// The template path joins the stored mode and the world of the stored level: mode "normal" in
// world 2 gives Backgrounds/normal_2. A missing parent or template sets creationFailed, so Start
// never gets to LoadLevel.
void GameManager::ChooseBackGround() {
  const int lvl = keys::Level.ReadOr(1);
  const std::string mode = keys::Mode.Read();
  const std::string path = "Backgrounds/" + mode + "_" + std::to_string(keys::WorldOf(lvl));
  engine::LogInfo(path);
  if (!background) {
    engine::LogError("level session '", name(), "': no background parent set; ", path, " is not placed");
    creationFailed = true;
    return;
  }
  engine::GameObject* tpl = engine::Engine::current().resources().LoadTemplate(path);
  if (!tpl) {
    engine::LogError("level session '", name(), "': no background template ", path, "; the level is not built");
    creationFailed = true;
    return;
  }
  engine::GameObject* placed = engine::Instantiate(tpl, &background->transform());
  // Behind whatever else the background holds.
  placed->transform().SetAsFirstSibling();
}

// Leaving does not depend on the animation: without an Animator, ShowTransition logs and returns,
// and the named step still runs 0.6 s later.
void GameManager::ShowTransitionTo(std::string scene) {
  ShowTransition();
  if (scene == "nextLevel") Invoke("LoadNextLevel", kTransitionSeconds);
  else if (scene == "restart") Invoke("RestartLevel", kTransitionSeconds);
  else if (scene == "mainMenu") Invoke("LoadMainMenu", kTransitionSeconds);
}

void GameManager::ShowTransition() {
  engine::Animator* animator = transition ? transition->GetComponent<engine::Animator>() : nullptr;
  if (!animator) {
    engine::LogError("level session '", name(),
                     "': ", transition ? "the transition has no Animator" : "no transition set");
    return;
  }
  transition->transform().SetAsLastSibling();  // over anything placed since the scene loaded
  animator->SetTrigger("Launch");
}

// Resets the tries to 1, where RestartLevel adds one. The mode's table entry supplies the number
// of levels; if the model, the table or the entry is missing, the session logs it and stays in
// this scene.
void GameManager::LoadNextLevel() {
  keys::Tries.Write(1);
  const int current = keys::Level.Read();
  const std::string mode = keys::Mode.Read();
  adType = "level";
  model = engine::FindObjectOfType<ModelData>();
  if (!model) {
    engine::LogError("level session '", name(), "': no live ModelData; the next level is not loaded");
    return;
  }
  if (!model->directoryModes) {
    engine::LogError("level session '", name(), "': ModelData has no game-mode table; the next level is not loaded");
    return;
  }
  const DirectoryGameModes& table = *model->directoryModes;
  const GameModeData* entry = table.GameModesDirectory.Get(table.GetIndex(mode));
  if (!entry) {
    engine::LogError("level session '", name(), "': mode '", mode,
                     "' is not in the game-mode table; the next level is not loaded");
    return;
  }
  LoadNextLevelFunc(current, entry->lvls, mode);
}

void GameManager::LoadNextLevelFunc(int i, int max, const std::string& mode) {
  // With max 10, level 9 stores 10 and loads the mode's scene, while level 10 goes to the main
  // menu. Level is stored before the scene change because the next session reads it during set-up.
  if (i + 1 <= max) {
    keys::Level.Write(i + 1);
    if (const char* scene = scenes::OfMode(mode)) LoadSceneNamed(scene);
    else engine::LogError("level session '", name(), "': mode '", mode, "' has no scene; staying here");
  } else {
    // After the mode's last level the stored level stays there.
    LoadSceneNamed(scenes::MainMenu);
  }
}

void GameManager::RestartLevel() {
  keys::Tries.Write(keys::Tries.Read() + 1);
  const std::string mode = keys::Mode.Read();
  adType = "restart";
  RestartSwitch(mode);
}

void GameManager::RestartSwitch(const std::string& m) {
  if (const char* scene = scenes::OfMode(m)) LoadSceneNamed(scene);
  else engine::LogError("level session '", name(), "': mode '", m, "' has no scene; staying here");
}

void GameManager::LoadMainMenu() { ShowAdAtQuit(); }

void GameManager::ShowAdAtQuit() {
  adType = "close";
  AdShowed();
}

// Goes on only for "close", which ShowAdAtQuit sets; after "level" or "restart" the call does
// nothing.
void GameManager::AdShowed() {
  if (adType == "close") LoadSceneNamed(scenes::MainMenu);
}

void GameManager::LoadSceneNamed(const std::string& scene) {
  if (auto* loader = GetComponent<SceneLoader>()) loader->LoadScene(scene);
  else engine::LogError("level session '", name(), "' has no SceneLoader on its object; '", scene, "' is not loaded");
}

// Starts two tweens side by side: the label fades in over 0.3 s while the overlay moves to
// kInstructionsShownY over 0.7 s, keeping its x position.
void GameManager::ShowInstructions() {
  engine::GameObject* canvas = engine::FindObject("Canvas");
  if (!canvas) {
    engine::LogError("level session '", name(), "': no object named Canvas; the instructions are not shown");
    return;
  }
  engine::GameObject* overlay = engine::Instantiate(instructionsTemplate, &canvas->transform());
  if (!overlay) return;
  _Instructions = overlay;
  // The transition still covers everything, the overlay too.
  if (transition && transition->transform().parent() == &canvas->transform())
    transition->transform().SetAsLastSibling();
  engine::TweenSystem& tweens = engine::Engine::current().tweens();
  engine::Ref<engine::Text> label = overlay->GetComponentInChildren<engine::Text>(true);
  if (!label) engine::LogError("instructions overlay '", overlay->name(), "' has no text label");
  tweens.Value(*overlay, 0, 1, 0.3f).OnUpdate([label](float a) {
    if (label) label->color.a = a;
  });
  if (auto* rect = overlay->GetComponent<engine::RectTransform>())
    tweens.MoveAnchored(*rect, {rect->anchoredPosition.x, kInstructionsShownY}, 0.7f)
        .Ease(engine::EaseType::EaseOutBack);
  else engine::LogError("instructions overlay '", overlay->name(), "' has no RectTransform");
}

void GameManager::DismissInstructions() {
  if (!_Instructions) return;
  engine::GameObject& overlay = *_Instructions;
  engine::TweenSystem& tweens = engine::Engine::current().tweens();
  if (auto* group = overlay.GetComponent<engine::CanvasGroup>())
    tweens.Alpha(*group, 0, 1.0f).Ease(engine::EaseType::EaseInCubic);
  else if (auto* graphic = overlay.GetComponent<engine::Graphic>())
    tweens.Alpha(*graphic, 0, 1.0f).Ease(engine::EaseType::EaseInCubic);
  engine::Ref<engine::Text> label = overlay.GetComponentInChildren<engine::Text>(true);
  // This fade is set for 0.8 s, but the move below ends after 0.7 s and destroys the overlay, so
  // the label must be tested before each write.
  tweens.Value(overlay, 1, 0, 0.8f).OnUpdate([label](float a) {
    if (label) label->color.a = a;
  });
  // The completion callback runs later, so it holds a Ref and tests it. Without a RectTransform
  // there is no move to wait for, and the overlay is destroyed at once.
  engine::Ref<engine::GameObject> held = &overlay;
  if (auto* rect = overlay.GetComponent<engine::RectTransform>())
    tweens.MoveAnchored(*rect, {rect->anchoredPosition.x, kInstructionsGoneY}, 0.7f)
        .Ease(engine::EaseType::EaseInBack)
        .OnComplete([held] {
          if (held) engine::Destroy(held.get());
        });
  else engine::Destroy(&overlay);
}

// Each object with a PointsCounter is a target. The list is taken once, so the level must already
// be in place.
void GameManager::SetObjectsTarget() {
  for (PointsCounter* p : engine::FindObjectsOfType<PointsCounter>()) ObjsTarget.emplace_back(&p->gameObject());
}

void GameManager::SetBombs() {
  if (!bombs) {
    engine::LogError("level session '", name(), "': no bomb row set");
    return;
  }
  bombs->SetBombs(level->bombs, level->goldBombs);
}

// The row counts the bomb first, so the test for remaining bombs includes this blast: with 2
// normal and 1 gold, the third blast makes bombsUsed 3, and 3 < 3 is false.
void GameManager::BombEvent() {
  if (!bombs) return;
  bombs->BombEvent();
  DismissInstructions();
  if (!bombs->areThereAnyBombs()) {
    // The last blast gets 3 s to play out. If the last target goes after 2.8 s, completion is due
    // at 3.3 s: the restart offer appears at 3 s and HideRetry in Complete takes it down again.
    Invoke("SetRestartButton", 3);
    HideSkip();
  }
}

// Objects outside the list are ignored, and a target reported twice counts once, since the first
// report removes it. Losing the last one starts completion half a second later.
void GameManager::EventObjDestroyed(engine::GameObject* g) {
  auto it = std::find_if(ObjsTarget.begin(), ObjsTarget.end(), [g](const auto& r) { return r.get() == g; });
  if (it == ObjsTarget.end()) return;
  ObjsTarget.erase(it);
  if (ObjsTarget.empty()) {
    ObjsTarget.clear();
    Invoke("CompletedLevel", 0.5f);
  }
}

void GameManager::CompletedLevel() { Complete(false); }

// CalculateMoney must run before SetStars, which raises the best it compares with. The flag only
// moves the offers around SetStars: for a first run of 3 stars, they are decided without those
// stars when it is true and with them when it is false.
void GameManager::Complete(bool offersBeforeResult) {
  // Set before any return, so that a pending SetRestartButton or a later GameOver does nothing.
  isCompleted = true;
  HideSkip();
  HideRetry();
  if (!bombs) {
    engine::LogError("level session '", name(), "': no bomb row set; the level cannot be rated");
    return;
  }
  const int s = StarsFor(bombs->bombsUsed, bombs->numGold, bombs->numNormal);
  // Money, result and unlock marks land as one: a kill between them would pay twice.
  SaveTogether completion;
  WinHandler* win = winHandler();
  if (win) win->activeStars = s;
  const int paid = CalculateMoney(s);
  if (win) win->SetMoney(paid);
  if (nextMenu) nextMenu->SetActive(true);
  // After the money: the money is paid against the previous best.
  if (offersBeforeResult) {
    // The result is stored even when the offers could not be decided: progress is kept.
    const bool decided = CheckModesUnlocked();
    SetStars(keys::ResultOfStars(s));
    if (!decided) return;
  } else {
    SetStars(keys::ResultOfStars(s));
    // An undecided offer skips only the analytics event; money and result are already written.
    if (!CheckModesUnlocked()) return;
  }
  LogCompletedLevel();
}

// Converts the stored result to stars and pays for the difference: a best of 1 and a run of 3 pays
// for 2 stars, 20 at the declared rate. Called again after SetStars, it would find the new best
// and pay nothing.
int GameManager::CalculateMoney(int s) {
  const int r = keys::LevelResult(keys::Level.Read(), keys::Mode.Read()).Read();
  engine::LogInfo("CurrentStars = ", r);
  const int p = keys::StarsOfResult(r);
  engine::LogInfo("NewStars = ", p);
  const int paid = MoneyForStars(p, s);
  if (paid == 0) return 0;
  keys::Money.Write(keys::Money.Read() + paid);
  return paid;
}

// Takes a stored-result value, not a star count, so callers convert with keys::ResultOfStars or
// pass a keys constant. An equal or lower value writes nothing.
void GameManager::SetStars(int s) {
  const IntKey result = keys::LevelResult(keys::Level.Read(), keys::Mode.Read());
  if (result.Read() < s) result.Write(s);
}

// Gathers the facts, lets WalkOffers decide and writes the outcome. The return value tells whether
// a decision was possible, so true also covers the case where no offer is made.
bool GameManager::CheckModesUnlocked() {
  if (!model) {
    engine::LogError("level session '", name(), "': no live ModelData; the total stars cannot be computed");
    return false;
  }
  if (!model->UpdateStars() || !model->directoryModes) return false;
  const auto& entries = model->directoryModes->GameModesDirectory.entries();
  // Built in the order of entries, so the index in walk.offer fits both; sorting or filtering one
  // alone would offer the wrong mode. The pointers lead into the table, which must stay unchanged
  // during the walk.
  std::vector<const GameModeData*> modes;
  for (const auto& e : entries) modes.push_back(&e.second);
  OfferFacts facts;
  facts.stars = model->stars;
  facts.money = keys::Money.Read();
  facts.currentMode = keys::Mode.Read();
  facts.enteredSkins = StoredFlags::HasEnteredSkins();
  facts.started = [](const std::string& mode) { return keys::LevelResult(1, mode).Read() != 0; };
  const OfferWalk walk = WalkOffers(modes, facts);
  // Marks each mode the walk reports as unlocked, although at most one offer is shown.
  for (const std::string& mode : walk.unlocked) {
    const IntKey unlocked = keys::ModeUnlocked(mode);
    if (unlocked.Read() == 0) unlocked.Write(1);
  }
  if (walk.offer) MakeOffer(entries[*walk.offer].first, entries[*walk.offer].second);
  return true;
}

// Fills the panel before activating it, so it appears complete. The directory key selects the
// text, while entry.mode goes to the button. A missing part is logged and the rest still shown;
// only a missing panel cancels the offer.
void GameManager::MakeOffer(const std::string& key, const GameModeData& entry) {
  if (!newGameMode) {
    engine::LogError("level session '", name(), "': no new-mode offer set; '", key, "' is not offered");
    return;
  }
  engine::GameObject& offer = *newGameMode;
  if (auto* banner = offer.GetComponent<engine::Image>()) banner->sprite = engine::Sprite::Find(entry.banner);
  else engine::LogError("new-mode offer '", offer.name(), "' has no Image for the banner");
  TranslateThisText* label = offer.transform().childCount() > 0
                                 ? offer.transform().GetChild(0)->gameObject().GetComponent<TranslateThisText>()
                                 : nullptr;
  if (label) {
    label->key = key;
    label->UpdateText();
  } else {
    engine::LogError("new-mode offer '", offer.name(), "': its first child has no TranslateThisText");
  }
  if (auto* button = offer.GetComponentInChildren<ButtonToNewMode>(true)) button->mode = entry.mode;
  else engine::LogError("new-mode offer '", offer.name(), "' has no ButtonToNewMode");
  offer.SetActive(true);
  if (auto* animator = offer.GetComponent<engine::Animator>()) animator->SetTrigger("Launch");
}

bool GameManager::LoadModeLevel(const std::string& m, int tutorialLevel, const engine::Template& tutorial) {
  const int n = keys::Level.Read();
  currentLevel = modelevel::Load(m, n, "level session '" + name() + "'");
  if (!currentLevel) {
    // Makes Start stop after LoadLevel; returning here also keeps the world unmarked for a level
    // that was not built.
    creationFailed = true;
    return false;
  }
  if (n == tutorialLevel) modelevel::ShowTutorialOnce(tutorial, m, "level session '" + name() + "'");
  IsNewWorld(n, m);
  return true;
}

void GameManager::IsNewWorld(int i, const std::string& m) {
  const IntKey mark = keys::WorldUnlocked(keys::WorldOf(i), m);
  if (mark.Read() == 0) mark.Write(1);
}

void GameManager::SkipLevel() {
  if (RewardedAds* a = ads()) a->ShowRewardedAd(RewardedAds::kSkipLevel);
}

void GameManager::SkipLevelAutorized() {
  // A skipped level counts as completed with no star; a better result stays.
  SaveTogether skip;
  SetStars(keys::ResultNoStar);
  HideRetry();
  if (WinHandler* win = winHandler()) win->activeStars = 0;
  if (nextMenu) nextMenu->SetActive(true);
  LogSkipLevel();
}

void GameManager::Set3Stars() {
  if (RewardedAds* a = ads()) a->ShowRewardedAd(RewardedAds::kThreeStars);
}

void GameManager::Set3StarsAutorized() {
  SaveTogether reward;  // the reward's money and the three-star result
  HideRetry();
  WinHandler* win = winHandler();
  // Paid against the stored best, so it must precede SetStars: after a run stored at 1 star, this
  // pays for the other 2 only.
  const int paid = CalculateMoney(3);
  if (win) {
    win->SetMoney(paid);
    win->SetAdRewardStars();
  }
  SetStars(keys::ResultMax);
  if (nextMenu) nextMenu->SetActive(true);
  Log3StarsReward();
}

// Reads the result back from the store, so it must follow SetStars. The stored value is one above
// the star count: 4 is sent as 3 stars.
void GameManager::LogCompletedLevel() {
  const int lvl = keys::Level.Read();
  const std::string mode = keys::Mode.Read();
  const int r = keys::LevelResult(lvl, mode).Read();
  Analytics::Send("LevelCompleted", {{"lvl", lvl}, {"mode", mode}, {"stars", r - 1}});
}

WinHandler* GameManager::winHandler() const {
  if (!nextMenu) {
    engine::LogError("level session '", name(), "': no win panel set");
    return nullptr;
  }
  WinHandler* win = nextMenu->GetComponent<WinHandler>();
  if (!win) engine::LogError("level session '", name(), "': the win panel '", nextMenu->name(), "' has no WinHandler");
  return win;
}

// Searches again while no manager is known, because Start looks once, and not at all when set-up
// ends early. Callers must still expect null.
RewardedAds* GameManager::ads() {
  if (!adsManager) adsManager = engine::FindObjectOfType<RewardedAds>();
  return adsManager.get();
}

void GameManager::HideRetry() {
  if (retryMenu && retryMenu->activeSelf()) retryMenu->SetActive(false);
}

// Reached from the timer after the last bomb, from GameOver and from the one-shot check.
// Completion wins over all of them: once isCompleted is set, neither the panel nor isGameOver
// changes.
void GameManager::SetRestartButton() {
  if (isCompleted) return;
  if (retryMenu) retryMenu->SetActive(true);
  isGameOver = true;
}

void GameManager::GameOver() {
  if (isCompleted) return;
  SetRestartButton();
  isGameOver = true;
}

void GameManager::HideSkip() {
  if (Skip) Skip->SetActive(false);
}

// Delayed steps are invoked by these names as text, so renaming an op means changing the Invoke
// strings too. A pointer to a virtual method calls the override, so "CompletedLevel" reaches a
// derived session's own version.
REGISTER_TYPE(GameManager, engine::Behaviour) {
  t.field("bombs", &GameManager::bombs);
  t.field("retryMenu", &GameManager::retryMenu);
  t.field("nextMenu", &GameManager::nextMenu);
  t.field("Skip", &GameManager::Skip);
  t.field("transition", &GameManager::transition);
  t.field("background", &GameManager::background);
  t.field("editorMode", &GameManager::editorMode);
  t.field("newGameMode", &GameManager::newGameMode);
  t.field("instructionsTemplate", &GameManager::instructionsTemplate);
  t.op("ShowTransitionTo", &GameManager::ShowTransitionTo);
  t.op("ShowTransition", &GameManager::ShowTransition);
  t.op("LoadMainMenu", &GameManager::LoadMainMenu);
  t.op("ShowAdAtQuit", &GameManager::ShowAdAtQuit);
  t.op("LoadLevel", &GameManager::LoadLevel);
  t.op("LoadNextLevel", &GameManager::LoadNextLevel);
  t.op("BombEvent", &GameManager::BombEvent);
  t.op("CompletedLevel", &GameManager::CompletedLevel);
  t.op("ChooseBackGround", &GameManager::ChooseBackGround);
  t.op("RestartLevel", &GameManager::RestartLevel);
  t.op("AdShowed", &GameManager::AdShowed);
  t.op("SetRestartButton", &GameManager::SetRestartButton);
  t.op("GameOver", &GameManager::GameOver);
  t.op("HideSkip", &GameManager::HideSkip);
  t.op("CalculateMoney", &GameManager::CalculateMoney);
  t.op("SetStars", &GameManager::SetStars);
  t.op("CheckModesUnlocked", &GameManager::CheckModesUnlocked);
  t.op("SkipLevel", &GameManager::SkipLevel);
  t.op("SkipLevelAutorized", &GameManager::SkipLevelAutorized);
  t.op("Set3Stars", &GameManager::Set3Stars);
  t.op("Set3StarsAutorized", &GameManager::Set3StarsAutorized);
  t.op("LogCompletedLevel", &GameManager::LogCompletedLevel);
}

}  // namespace game
