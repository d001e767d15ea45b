#pragma once
// The level session of a play scene: loads the level, stocks the bombs, watches the targets
// and ends in completion (the last target left) or the restart offer (the bombs ran out).
// The game modes and tutorials derive from it and override its virtual operations.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class BombsManager;
class LevelData;

class GameManager : public engine::Behaviour {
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
  std::string adType;
  engine::Ref<engine::GameObject> newGameMode;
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

  void SetRestartButton();
  void GameOver();
  void HideSkip();
  static bool IsOut(const glm::vec3& pos);

 protected:
  void SetObjectsTarget();
  void SetBombs();
};

}  // namespace game
