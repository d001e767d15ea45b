#pragma once
// The level session of a play scene: loads the level, stocks the bombs, watches the targets
// and ends in completion (the last target left) or the restart offer (the bombs ran out).
// The game modes and tutorials derive from it and override its virtual operations.
// Completion rates the stars, pays money for stars not earned before, raises the stored
// level result, shows the win panel and may offer a newly unlocked mode or the skins.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/services/AdRewardReceiver.h"

namespace game {

class BombsManager;
class LevelData;
class ModelData;
class RewardedAds;
class WinHandler;
struct GameModeData;

class GameManager : public engine::Behaviour, public AdRewardReceiver {
 public:
  engine::Ref<BombsManager> bombs;
  engine::Ref<engine::GameObject> currentLevel;
  std::vector<engine::Ref<engine::GameObject>> ObjsTarget;
  engine::Ref<LevelData> level;
  engine::Ref<engine::GameObject> retryMenu;
  engine::Ref<engine::GameObject> nextMenu;
  engine::Ref<engine::GameObject> Skip;
  engine::Ref<engine::GameObject> transition;
  bool isCompleted = false;
  bool isGameOver = false;
  engine::Ref<engine::GameObject> background;
  static constexpr float xLimit = 5;
  static constexpr float yLimit = -5;
  bool editorMode = false;
  engine::Ref<RewardedAds> adsManager;
  std::string adType;
  engine::Ref<engine::GameObject> newGameMode;
  engine::Ref<ModelData> model;
  engine::Template instructionsTemplate;
  engine::Ref<engine::GameObject> _Instructions;

  void Start() override;

  // Virtual operations, in slot order.
 protected:
  virtual void CameraZoom();

 public:
  virtual void LoadLevel();
  virtual void LoadNextLevel();
  virtual void BombEvent();
  virtual void CompletedLevel();
  virtual void EventObjDestroyed(engine::GameObject* g);
  virtual void ChooseBackGround();
  virtual void RestartLevel();
  virtual void AdShowed();

  // Leaving the level: plays the transition, then after kTransitionSeconds runs the step
  // named by `scene`: "nextLevel", "restart" or "mainMenu" (any other text: the transition only).
  static constexpr float kTransitionSeconds = 0.6f;
  // Vertical anchored positions of the instructions overlay, shown and flown away.
  static constexpr float kInstructionsShownY = -780;
  static constexpr float kInstructionsGoneY = -1000;
  void ShowTransitionTo(std::string scene);
  void ShowTransition();
  // The quit step: records it and goes on at once (no ad is shown on the way out).
  void LoadMainMenu();
  void ShowAdAtQuit();

  void SetRestartButton();
  void GameOver();
  void HideSkip();
  static bool IsOut(const glm::vec3& pos) { return pos.x > xLimit || pos.x < -xLimit || pos.y < yLimit; }

  // Pays 10 money per star above the current level's best; returns what was paid.
  int CalculateMoney(int s);
  // Raises the current level's stored result to s; never lowers it.
  void SetStars(int s);
  // Recomputes the total stars and makes at most one offer (a mode, or the skins). False
  // when the total could not be computed (no live model, broken mode table; logged).
  bool CheckModesUnlocked();

  // Rewarded ads: the skip button and the win panel's three-star button ask for one; the
  // ads manager calls the ...Autorized operation back once the ad was watched to its end.
  void SkipLevel();
  void SkipLevelAutorized() override;
  void Set3Stars();
  void Set3StarsAutorized() override;

  void LogCompletedLevel();
  void LogSkipLevel() {}
  void Log3StarsReward() {}

 protected:
  void SetObjectsTarget();
  void SetBombs();
  // Marks the world of level i of mode m as reached.
  void IsNewWorld(int i, const std::string& m);
  // The mode sessions' shared load: the stored level of mode m from its template, the mode's
  // tutorial overlay once on its tutorial level, the world mark; false (creation stopped)
  // when the template is missing.
  bool LoadModeLevel(const std::string& m, int tutorialLevel, const engine::Template& tutorial);
  // Next level i + 1 of a mode with `max` levels, or the main menu after its last level.
  void LoadNextLevelFunc(int i, int max, const std::string& mode);
  // The instructions overlay slides in at creation and flies away at a blast.
  void ShowInstructions();
  void DismissInstructions();
  // Changes scene through the SceneLoader of the session's own object; logged when it has none.
  void LoadSceneNamed(const std::string& scene);
  // A creation hook that meets an authoring error sets this; the creation sequence then
  // stops after that hook.
  bool creationFailed = false;
  // The completion's steps; with offersBeforeResult the mode offers are decided on the total
  // stars before this completion's result is stored (it counts from the next one on).
  void Complete(bool offersBeforeResult);

 protected:
  // The win panel's handler; null (logged) when the panel or its handler is missing.
  WinHandler* winHandler() const;
  void HideRetry();

 private:
  void RestartSwitch(const std::string& m);
  RewardedAds* ads();
  void MakeOffer(const std::string& key, const GameModeData& entry);
};

}  // namespace game
