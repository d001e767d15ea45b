#pragma once
// A pane of glass: a blast or a hard knock shatters it into shards that take its outline and
// fly away from the push; the pane is then hidden (not destroyed). It shatters once.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace game {

class Glass : public engine::Behaviour {
 public:
  float sensitivity = 0;  // contact speed above which it shatters
  // The shard effect; handed over by the play scene's effects set-up or authored.
  engine::Template particlesTemplate;
  bool active = true;  // whole

  // Drawn behind the bodies of order 0.
  void Awake() override;
  // Shatters with the push `dir`: the shards' velocities spread around dir x 5.
  void Activate(const glm::vec3& dir);
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
