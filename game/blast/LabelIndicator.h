#pragma once
// The floating word of a blast: shows after 0.1 s, rises and fades to transparent white,
// and removes itself once half a unit above where it started.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LabelIndicator : public engine::Behaviour {
 public:
  glm::vec2 initPOs{0, 0};
  float initTime = 0;

  void Start() override;
  void Update() override;
  void SetSpeed(float s) { speed = s; }
  float currentSpeed() const { return speed; }

 private:
  float speed = 0.5f;
  engine::Text* text_ = nullptr;
  engine::RectTransform* rect_ = nullptr;
  std::uint64_t partsSeen_ = ~std::uint64_t(0);
  glm::vec2 up_{0, 1};
  float upTurn_ = 0;
  bool upKnown_ = false;
};

}  // namespace game
