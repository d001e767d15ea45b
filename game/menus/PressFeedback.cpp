/*
 * Eases a button's scale toward its pressed or resting size each frame, with scale_ as a factor on
 * the authored scale rest_. Clicks arrive through the listener added in Awake and push scale_
 * down; LateUpdate then brings it back.
 */
#include "game/menus/PressFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/data/ModelData.h"

namespace game {

namespace {
// A tap shorter than the squeeze still shows it: the click pushes the scale down this far.
constexpr float kClickDip = 0.93f;
}  // namespace

void PressFeedback::Awake() {
  button_ = GetComponent<engine::Button>();
  if (!button_) {
    engine::LogError("press feedback on '", gameObject().name(), "': the object has no Button");
    return;
  }
  button_->AddListener([this] { Clicked(); });
}

void PressFeedback::Start() { model_ = engine::FindObjectOfType<ModelData>(); }

// Before the first LateUpdate, rest_ is only its default 1, and writing it would overwrite the
// authored scale.
void PressFeedback::OnDisable() {
  // A panel closed mid-press comes back at rest.
  if (!restKnown_) return;
  scale_ = 1;
  transform().SetLocalScale({rest_, rest_, 1});
}

void PressFeedback::Clicked() {
  // The minimum keeps a button already squeezed to 0.9 from jumping up to 0.93.
  scale_ = std::min(scale_, kClickDip);
  if (!clickSound || !model_ || !model_->sounds || !model_->fxDirectory) return;
  if (auto clip = model_->fxDirectory->Clip("button", 0)) engine::Engine::current().audio().PlayOneShot(clip);
}

void PressFeedback::LateUpdate() {
  if (!button_) return;
  if (!restKnown_) {
    rest_ = transform().localScale().x;
    restKnown_ = true;
  }
  const float target = button_->state() == engine::Button::State::Pressed ? pressedScale : 1.0f;
  if (scale_ == target) return;
  // The cap at 1 keeps a long frame from overshooting: 0.05 s at speed 22 gives 1.1, cut to 1. At
  // 1/60 s the step is about 0.37, so a press moves the scale from 1 to about 0.963.
  const float step = std::min(1.0f, engine::time().unscaledDeltaTime * speed);
  scale_ += (target - scale_) * step;
  // Easing alone only creeps toward the target; snapping makes the equality check above end the
  // work.
  if (std::abs(scale_ - target) < 0.002f) scale_ = target;
  transform().SetLocalScale({rest_ * scale_, rest_ * scale_, 1});
}

}  // namespace game

using game::PressFeedback;
REGISTER_TYPE(PressFeedback, engine::Behaviour) {
  t.field("pressedScale", &PressFeedback::pressedScale);
  t.field("speed", &PressFeedback::speed);
  t.field("clickSound", &PressFeedback::clickSound);
}
