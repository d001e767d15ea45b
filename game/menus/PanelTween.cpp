/*
 * Animates a panel's scale and opacity around its active state. Activation runs OnEnable, which
 * plays the opening; Close plays the reverse and deactivates the object only when the scale tween
 * completes. closing_ marks the time in between, and Stop cancels both running tweens before new
 * ones start, so two never drive the same value.
 */
#include "game/menus/PanelTween.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void PanelTween::Awake() {
  // The fade needs a group over the whole panel.
  if (!GetComponent<engine::CanvasGroup>()) gameObject().AddComponent<engine::CanvasGroup>();
}

void PanelTween::Stop() {
  engine::TweenSystem& tweens = engine::Engine::current().tweens();
  tweens.Cancel(scaleTween_);
  tweens.Cancel(alphaTween_);
}

// Each opening starts from fromScale and zero opacity, whatever an interrupted tween left behind.
// The fade takes 0.8 of the time, 0.176 s of the default 0.22 s, so the panel is opaque before the
// scale settles.
void PanelTween::OnEnable() {
  Stop();
  closing_ = false;
  engine::TweenSystem& tweens = engine::Engine::current().tweens();
  transform().SetLocalScale({fromScale, fromScale, 1});
  scaleTween_ = tweens.Scale(transform(), {1, 1, 1}, seconds).Ease(engine::EaseType::EaseOutBack).Unscaled();
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->interactable = true;
    group->alpha = 0;
    alphaTween_ = tweens.Alpha(*group, 1, seconds * 0.8f).Ease(engine::EaseType::EaseOutQuad).Unscaled();
  }
}

void PanelTween::Close() {
  if (closing_ || !gameObject().activeInHierarchy()) {
    // Under an inactive parent no tween is played, but the panel's own flag is still cleared;
    // otherwise it would reappear along with its parent.
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(false);
    return;
  }
  Stop();
  closing_ = true;
  engine::TweenSystem& tweens = engine::Engine::current().tweens();
  // Closing is quicker than opening: 0.154 s at the default 0.22 s.
  const float out = seconds * 0.7f;
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->interactable = false;
    alphaTween_ = tweens.Alpha(*group, 0, out).Ease(engine::EaseType::EaseInQuad).Unscaled();
  }
  scaleTween_ = tweens.Scale(transform(), {fromScale, fromScale, 1}, out)
                    .Ease(engine::EaseType::EaseInQuad)
                    .Unscaled()
                    .OnComplete([this] {
                      // The flag is cleared and the scale put back to full size, so the hidden
                      // panel is left in a neutral state.
                      closing_ = false;
                      gameObject().SetActive(false);
                      transform().SetLocalScale({1, 1, 1});
                    });
}

void PanelTween::Show(engine::GameObject* panel) {
  if (!panel) return;
  PanelTween* tween = panel->GetComponent<PanelTween>();
  // A closing panel is still active, so activating it would not run OnEnable; the opening is
  // started by hand.
  if (tween && tween->closing_) {
    // Shown again while closing: open from where it is.
    tween->Stop();
    tween->closing_ = false;
    tween->OnEnable();
    return;
  }
  panel->SetActive(true);
}

void PanelTween::Hide(engine::GameObject* panel) {
  if (!panel) return;
  PanelTween* tween = panel->GetComponent<PanelTween>();
  // A disabled or inactive tween cannot play the closing, so the object is switched off directly.
  if (tween && tween->isActiveAndEnabled()) tween->Close();
  else panel->SetActive(false);
}

}  // namespace game

using game::PanelTween;
REGISTER_TYPE(PanelTween, engine::Behaviour) {
  t.field("seconds", &PanelTween::seconds);
  t.field("fromScale", &PanelTween::fromScale);
}
