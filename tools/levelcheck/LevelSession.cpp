#include "tools/levelcheck/LevelSession.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/Replay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessBackend.h"
#include "game/blast/Controller.h"
#include "game/blast/Dynamite.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Glass.h"
#include "game/data/StoreKeys.h"
#include "game/menus/SceneNames.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/play/LevelData.h"

namespace levelcheck {

namespace {

// The same screen, seed and frame as the level replay tests, so a plan found
// here wins there.
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{960, 540};
// Still: no dynamic body faster than this (units and degrees a second) for this
// many frames.
constexpr float kStillSpeed = 0.03f;
constexpr float kStillSpin = 3.0f;
constexpr int kStillFrames = 45;

}  // namespace

LevelSession::LevelSession(const LevelId& id) : id_(id), replay_(std::make_unique<app::Replay>()) {
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  engine::EngineConfig config;  // no data folder: an in-memory store and no log file
  config.seed = 1;
  engine_ = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>(kFrame, kScreen, false));
  const char* scene = game::scenes::OfMode(id.mode);
  if (!scene) {
    errors_.push_back("no play scene for the mode '" + id.mode + "'");
    return;
  }
  // A returning player: the mode's tutorial overlay is already seen.
  game::keys::Level.Write(id.number);
  game::keys::Mode.Write(id.mode);
  game::keys::TutorialOverlay(id.mode).Write(1);
  app::Replay* replay = replay_.get();
  engine_->SetFrameStartHook([replay](engine::Engine& e) { replay->Apply(e); });
  if (!engine_->LoadScene(scene)) {
    errors_.push_back(std::string("the scene '") + scene + "' did not load");
    return;
  }
  engine_->RunFrames(1);
  for (const engine::LogLine& line : engine::log().Lines())
    if (line.level >= engine::LogLevel::Warning) errors_.push_back(line.text);
  engine::log().ClearLines();
  auto* m = engine_->scene().FindObjectOfType<game::GameManager>();
  if (!m || !m->currentLevel || !m->level) {
    errors_.push_back("the level did not load");
    return;
  }
  manager_ = m;
  normal_ = m->level->bombs;
  gold_ = m->level->goldBombs;
  zoom_ = m->level->cameraZoom;
  if (auto* c = engine_->scene().FindObjectOfType<game::Controller>()) radius_ = c->Radius;
}

LevelSession::~LevelSession() {
  engine_.reset();
  engine::log().ClearLines();
}

float LevelSession::halfViewWidth() const { return zoom_ * float(kScreen.x) / float(kScreen.y); }

// The probe is the controller's circle of 1.5 at the controller's scale; the
// force reaches Radius x charge x 1.5, the charge growing by 0.8 a second from
// 0.4 up to 1.
float LevelSession::ProbeRadius() const { return 1.5f * radius_; }
float LevelSession::ForceRadius(double hold) const {
  const double charge = std::min(1.0, 0.4 + 0.8 * hold);
  return float(radius_ * charge * 1.5);
}

double LevelSession::now() const { return engine_->time().time; }

void LevelSession::Add(const Plan& plan) { AddReplay(ReplayText(plan), "plan"); }

bool LevelSession::AddReplay(const std::string& text, const std::string& name) {
  app::Replay parsed;
  const bool ok = parsed.Parse(text, name);
  replay_->Append(parsed.events());
  lastRelease_ = std::max(lastRelease_, parsed.lastTime());
  return ok;
}

void LevelSession::RunTo(double t) {
  engine::Time& clock = engine_->time();
  while (clock.time + double(kFrame * clock.timeScale) < t - 1e-6) engine_->Step(kFrame);
}

bool LevelSession::LostNow() const {
  if (!manager_) return true;
  if (id_.mode == "rescue" && manager_->isGameOver) return true;
  // The retry menu covers the level once oneshot gives up: a later blast is no
  // play.
  if (id_.mode == "oneshot" && manager_->isGameOver && !replay_->finished()) return true;
  return false;
}

bool LevelSession::Still() {
  bool moving = false;
  engine_->scene().ForEachObjectOfType<engine::Rigidbody2D>([&moving](engine::Rigidbody2D& body) {
    if (body.bodyType() != engine::RigidbodyType2D::Dynamic || !body.hasBody() || !body.IsAwake()) return true;
    moving = glm::length(body.velocity()) > kStillSpeed || std::abs(body.angularVelocity()) > kStillSpin;
    return !moving;
  });
  stillFrames_ = moving ? 0 : stillFrames_ + 1;
  return stillFrames_ >= kStillFrames;
}

float LevelSession::Score() const {
  float score = 0;
  for (const auto& t : manager_->ObjsTarget) {
    if (!t) continue;
    const glm::vec3 p = t->transform().position();
    score += 10 + std::max(0.0f, std::min(game::GameManager::xLimit - std::abs(p.x), p.y - game::GameManager::yLimit));
  }
  return score;
}

Outcome LevelSession::Finish(double tailSeconds) {
  Outcome out;
  const double start = now();
  const double end = lastRelease_ + tailSeconds;
  stillFrames_ = 0;
  while (manager_ && !manager_->isCompleted && now() < end) {
    if (LostNow()) {
      out.lost = true;
      break;
    }
    engine_->Step(kFrame);
    // Stillness only ends a play once every blast is out and the last has had
    // time to act.
    const bool settled = Still();
    if (replay_->finished() && now() > lastRelease_ + 0.5 && settled && !manager_->ObjsTarget.empty()) break;
  }
  out.simSeconds = now() - start;
  if (!manager_) return out;
  out.won = manager_->isCompleted && !(id_.mode == "rescue" && manager_->isGameOver);
  out.lost = out.lost || LostNow();
  out.bombsUsed = manager_->bombs ? manager_->bombs->bombsUsed : 0;
  for (const auto& t : manager_->ObjsTarget)
    if (t) ++out.targetsLeft;
  out.score = out.won ? 0 : out.lost ? 1e6f : Score();
  return out;
}

std::vector<Pushable> LevelSession::Pushables() const {
  std::vector<Pushable> list;
  engine_->scene().ForEachObjectOfType<game::ExplosionForce2D>([&list](game::ExplosionForce2D& r) {
    if (!r.enabled()) return true;
    auto* collider = r.GetComponent<engine::Collider2D>();
    if (!collider || !collider->enabled()) return true;
    const engine::Bounds b = collider->bounds();
    const bool any = r.GetComponent<game::Glass>() || r.GetComponent<game::Dynamite>();
    list.push_back({b.min.x, b.min.y, b.max.x, b.max.y, any});
    return true;
  });
  return list;
}

}  // namespace levelcheck
