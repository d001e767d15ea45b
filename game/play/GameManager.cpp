#include "game/play/GameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/play/BombsManager.h"
#include "game/play/LevelData.h"
#include "game/play/PointsCounter.h"

namespace game {

void GameManager::Start() {
  ChooseBackGround();
  LoadLevel();
  level = engine::FindObjectOfType<LevelData>();
  if (!level) {
    engine::LogError("level session '", name(), "': the level has no LevelData; no bombs, zoom or overlay");
    return;
  }
  SetObjectsTarget();
  SetBombs();
  CameraZoom();
}

void GameManager::CameraZoom() {
  // The camera takes the level's zoom at once; easing towards it belongs to the level flow.
  if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = level->cameraZoom;
}

void GameManager::LoadLevel() {}
void GameManager::LoadNextLevel() {}
void GameManager::ChooseBackGround() {}
void GameManager::AdShowed() {}

void GameManager::RestartLevel() {
  engine::Engine& e = engine::Engine::current();
  e.LoadScene(e.sceneName());
}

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

void GameManager::BombEvent() {
  if (!bombs) return;
  bombs->BombEvent();
  if (_Instructions) engine::Destroy(_Instructions.get());
  if (!bombs->areThereAnyBombs()) {
    Invoke("SetRestartButton", 3);
    HideSkip();
  }
}

void GameManager::EventObjDestroyed(engine::GameObject* g) {
  auto it = std::find_if(ObjsTarget.begin(), ObjsTarget.end(), [g](const auto& r) { return r.get() == g; });
  if (it == ObjsTarget.end()) return;
  ObjsTarget.erase(it);
  if (ObjsTarget.empty()) {
    ObjsTarget.clear();
    Invoke("CompletedLevel", 0.5f);
  }
}

void GameManager::CompletedLevel() {
  isCompleted = true;
  HideSkip();
  if (retryMenu && retryMenu->activeSelf()) retryMenu->SetActive(false);
  if (nextMenu) nextMenu->SetActive(true);
}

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

bool GameManager::IsOut(const glm::vec3& pos) { return pos.x > xLimit || pos.x < -xLimit || pos.y < yLimit; }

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
}

}  // namespace game
