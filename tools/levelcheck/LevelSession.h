#pragma once
// One play of a level, headless and silent, on an in-memory store: the mode's
// play scene as the game runs it, fed touches through the replay path so that
// what the checker finds plays the same from a replay file. Several sessions
// may follow one another in a process; only one lives at a time (the engine is
// the process's current one while it lives).
#include <memory>
#include <string>
#include <vector>

#include "tools/levelcheck/Plan.h"

namespace engine {
class Engine;
}
namespace app {
class Replay;
}
namespace game {
class GameManager;
}

namespace levelcheck {

struct LevelId {
  std::string mode;
  int number = 0;
  std::string Name() const { return mode + " " + std::to_string(number); }
};

// How a play ended. Plain data: it travels back from a forked copy as bytes.
struct Outcome {
  bool won = false;   // completed with every target out (and, in rescue, every goat in)
  bool lost = false;  // a goat left, or in oneshot the restart came before a later blast
  int bombsUsed = 0;
  int targetsLeft = 0;
  float score = 1e9f;     // lower is closer to a win: targets left, then how far
                          // they are from an edge
  double simSeconds = 0;  // game seconds this play simulated
};

// A blast-pushable body as the blast sees it: its box, and whether any tap in
// reach counts (glass shatters and dynamite goes off from anywhere inside the
// probe).
struct Pushable {
  float minX, minY, maxX, maxY;
  bool anyReach;
};

class LevelSession {
 public:
  explicit LevelSession(const LevelId& id);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // False when the level (or its scene) did not load; errors() tells why.
  bool loaded() const { return manager_ != nullptr; }
  const std::vector<std::string>& errors() const { return errors_; }
  int normalBombs() const { return normal_; }
  int goldBombs() const { return gold_; }
  float cameraZoom() const { return zoom_; }
  // Half the view's width in world units on the landscape screen the checker
  // plays on.
  float halfViewWidth() const;
  // The blast's reach at a charge held this long (its probe's radius and the
  // force's falloff).
  float ProbeRadius() const;
  float ForceRadius(double hold) const;

  // Blasts to play, all later than what has been played.
  void Add(const Plan& plan);
  // The same from a replay file's text (drags included); false when a line is
  // unusable.
  bool AddReplay(const std::string& text, const std::string& name);
  // Plays frames up to, but not into, the frame that reaches game time t.
  void RunTo(double t);
  // Plays on until the level is won, lost or still, or the tail after the last
  // blast is over.
  Outcome Finish(double tailSeconds);
  std::vector<Pushable> Pushables() const;
  double now() const;

 private:
  bool LostNow() const;
  bool Still();
  float Score() const;

  LevelId id_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::Replay> replay_;
  game::GameManager* manager_ = nullptr;
  std::vector<std::string> errors_;
  int normal_ = 0, gold_ = 0;
  float zoom_ = 4;
  float radius_ = 1.5f;
  double lastRelease_ = 0;
  double startSim_ = 0;
  int stillFrames_ = 0;
};

}  // namespace levelcheck
