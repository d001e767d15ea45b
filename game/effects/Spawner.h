#pragma once
// Drops a copy of a template at a random point of a horizontal span: the demo's "drop"
// button, and any scene that wants bodies raining in.
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class Spawner : public engine::Behaviour {
 public:
  engine::Template prefab;
  float minX = -1.5f;
  float maxX = 1.5f;
  float y = 3;
  int maxAlive = 40;  // the oldest copy goes when there are more

  void Spawn();

 private:
  std::vector<engine::Ref<engine::GameObject>> alive_;
};

}  // namespace game
