#pragma once
// A thin dashed line between two points on its object's line renderer (the aiming line of
// an arm).
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class LineRenderer;
}

namespace game {

class CreateLine : public engine::Behaviour {
 public:
  void Awake() override;
  void SetPosition(glm::vec2 p1, glm::vec2 p2);

 private:
  engine::LineRenderer* line_ = nullptr;
};

}  // namespace game
