#pragma once
// Drives a body at constant speed straight to each checkpoint in turn, looping from the
// last to the first, for moving platforms.
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class PlatformMove : public engine::Behaviour {
 public:
  // A checkpoint nearer than this counts as reached.
  static constexpr float kReachDistance = 0.1f;

  float speed = 1;
  std::vector<engine::Ref<engine::GameObject>> checkpoints;
  int currentCheckpoint = 0;
  engine::Ref<engine::Rigidbody2D> rigid;

  void Awake() override;
  void FixedUpdate() override;

 private:
  void IncrementeCheckpointIndex();
  bool reported_ = false;
};

}  // namespace game
