#include "game/blast/LabelIndicator.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Bits.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The blast places the label right after creating it, in the same frame, so the start
// point is taken on the first frame rather than inside the copy.
void LabelIndicator::Start() {
  const glm::vec3 p = transform().position();
  initPOs = {p.x, p.y};
  initTime = float(engine::time().time);
}

void LabelIndicator::Update() {
  const float now = float(engine::time().time);
  if (!(now > initTime + 0.1f)) return;
  // The word's parts, found again only when the trees' shape changed.
  if (partsSeen_ != engine::Transform::shapeVersion()) {
    text_ = GetComponent<engine::Text>();
    rect_ = GetComponent<engine::RectTransform>();
    partsSeen_ = engine::Transform::shapeVersion();
  }
  engine::Text* text = text_;
  if (text) text->SetEnabled(true);
  const float dt = engine::time().deltaTime;
  // Up on screen, turned as the word is: worked out again only when it turns.
  const float turn = transform().rotation();
  if (!upKnown_ || engine::BitsOf<std::uint32_t>(turn) != engine::BitsOf<std::uint32_t>(upTurn_)) {
    up_ = transform().TransformDirection({0, 1});
    upTurn_ = turn;
    upKnown_ = true;
  }
  const glm::vec3 p = transform().position() + glm::vec3(up_ * (speed * dt), 0);
  if (rect_) rect_->SetWorldPosition(p);
  else transform().SetPosition(p);
  if (text) text->color = engine::Color::Lerp(text->color, {1, 1, 1, 0}, std::clamp(speed * 2.5f * dt, 0.0f, 1.0f));
  if (transform().position().y > initPOs.y + 0.5f) engine::Destroy(&gameObject());
}

REGISTER_TYPE(LabelIndicator, engine::Behaviour) {
  t.field("initPOs", &LabelIndicator::initPOs);
  t.field("initTime", &LabelIndicator::initTime);
  t.op("SetSpeed", &LabelIndicator::SetSpeed);
}

}  // namespace game
