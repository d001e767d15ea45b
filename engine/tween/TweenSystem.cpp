/*
 * Creates tweens and advances them. The factory methods append a Tween whose start_ closure
 * captures the starting value and whose apply_ closure writes the result; Update then takes each
 * one through delay, start, progress, write and callbacks. Ending a tween only sets done_, and the
 * erasing waits until the loop is over, so callbacks may start, cancel or clear tweens while
 * Update is walking the list.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A length of 0 makes Update finish the tween on its first step after the delay.
float SafeSeconds(float s) { return std::isfinite(s) && s > 0 ? s : 0; }
}  // namespace

TweenSystem::~TweenSystem() = default;

Tween& TweenSystem::Add(GameObject& owner, float seconds) {
  auto t = std::make_unique<Tween>();
  t->id_ = nextId_++;
  t->owner_ = &owner;
  t->duration_ = SafeSeconds(seconds);
  // The list holds pointers, so the returned reference survives the list growing; it ends when the
  // tween is erased.
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

Tween& TweenSystem::Value(GameObject& owner, float from, float to, float seconds) {
  Tween& t = Add(owner, seconds);
  t.from_ = from;
  t.to_ = to;
  return t;
}

Tween& TweenSystem::MoveAnchored(RectTransform& rect, glm::vec2 to, float seconds) {
  Tween& t = Add(rect.gameObject(), seconds);
  t.target_ = &rect;
  t.hasTarget_ = true;
  // Shared by both closures: start_ fills it once, apply_ reads it on each step. from_ and to_
  // stay 0 and 1, so apply_ receives eased progress: from x 100 to 300, p = 0.25 writes 150.
  auto start = std::make_shared<glm::vec2>(0, 0);
  t.start_ = [start, &rect] { *start = rect.anchoredPosition; };
  t.apply_ = [start, to, &rect](float p) { rect.SetAnchoredPosition(*start + (to - *start) * p); };
  return t;
}

Tween& TweenSystem::MoveLocal(Transform& transform, glm::vec3 to, float seconds) {
  // No target_ is set here, so Alive checks the owner alone.
  Tween& t = Add(transform.gameObject(), seconds);
  auto start = std::make_shared<glm::vec3>(0, 0, 0);
  t.start_ = [start, &transform] { *start = transform.localPosition(); };
  t.apply_ = [start, to, &transform](float p) { transform.SetLocalPosition(*start + (to - *start) * p); };
  return t;
}

Tween& TweenSystem::Scale(Transform& transform, glm::vec3 to, float seconds) {
  Tween& t = Add(transform.gameObject(), seconds);
  auto start = std::make_shared<glm::vec3>(1, 1, 1);
  t.start_ = [start, &transform] { *start = transform.localScale(); };
  t.apply_ = [start, to, &transform](float p) { transform.SetLocalScale(*start + (to - *start) * p); };
  return t;
}

Tween& TweenSystem::Alpha(CanvasGroup& group, float to, float seconds) {
  Tween& t = Add(group.gameObject(), seconds);
  t.target_ = &group;
  t.hasTarget_ = true;
  t.to_ = to;
  // The closures live inside the tween they point to, and its address doesn't change, so self
  // can't outlast it.
  Tween* self = &t;
  t.start_ = [self, &group] { self->from_ = group.alpha; };
  t.apply_ = [&group](float a) { group.alpha = a; };
  return t;
}

Tween& TweenSystem::Alpha(Graphic& graphic, float to, float seconds) {
  Tween& t = Add(graphic.gameObject(), seconds);
  t.target_ = &graphic;
  t.hasTarget_ = true;
  t.to_ = to;
  Tween* self = &t;
  t.start_ = [self, &graphic] { self->from_ = graphic.color.a; };
  t.apply_ = [&graphic](float a) { graphic.color.a = a; };
  return t;
}

Tween& TweenSystem::Alpha(SpriteRenderer& sprite, float to, float seconds) {
  Tween& t = Add(sprite.gameObject(), seconds);
  t.target_ = &sprite;
  t.hasTarget_ = true;
  t.to_ = to;
  Tween* self = &t;
  t.start_ = [self, &sprite] { self->from_ = sprite.color.a; };
  t.apply_ = [&sprite](float a) { sprite.color.a = a; };
  return t;
}

bool TweenSystem::Cancel(Tween::Id id) {
  // Only marks the tween; the next Compact erases it. A tween cancelled from its own OnUpdate
  // doesn't complete, because Update tests done_ again afterwards.
  for (auto& t : tweens_)
    if (t->id_ == id && !t->done_) return t->done_ = true;
  return false;
}

int TweenSystem::Cancel(const GameObject& owner) {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->done_ && t->owner_.get() == &owner) t->done_ = true, ++n;
  return n;
}

bool TweenSystem::IsRunning(Tween::Id id) const {
  // Ids are handed out once each, so the first match settles it. A tween whose owner has gone
  // counts as stopped even before Update marks it.
  for (const auto& t : tweens_)
    if (t->id_ == id) return !t->done_ && t->Alive();
  return false;
}

int TweenSystem::runningCount() const {
  return int(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done_ && t->Alive(); }));
}

void TweenSystem::Update(float scaledSeconds) {
  if (tweens_.empty()) return;  // nothing moving: most frames of a resting level
  if (updating_) return;        // a callback stepping the engine: the outer update carries on
  updating_ = true;
  Engine* engine = Engine::currentOrNull();
  const float unscaled = engine ? engine->time().unscaledDeltaTime : scaledSeconds;
  // Tweens started by callbacks wait for the next update (indices, since the list grows).
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.done_) continue;
    if (!t.Alive()) {
      t.done_ = true;
      continue;
    }
    float dt = t.unscaled_ ? unscaled : scaledSeconds;
    // Written as a negation so that NaN becomes 0 along with negative steps.
    if (!(dt > 0)) dt = 0;
    if (t.delay_ > 0) {
      t.delay_ -= dt;
      if (t.delay_ > 0) continue;
      // With 0.1 s of delay left and a step of 0.25, delay_ becomes -0.15 and the tween advances
      // by 0.15.
      dt = -t.delay_;  // the rest of this frame counts towards the tween
      t.delay_ = 0;
    }
    if (!t.started_) {
      // Reached only after the delay, so the start value is the one the target has now, and it is
      // read just once.
      t.started_ = true;
      if (t.start_) t.start_();
    }
    t.elapsed_ += dt;
    // The cap stops a long last step from overshooting, and the test avoids dividing by a zero
    // duration.
    const float p = t.duration_ > 0 ? std::min(1.0f, t.elapsed_ / t.duration_) : 1.0f;
    const float value = t.from_ + (t.to_ - t.from_) * Evaluate(t.ease_, p);
    if (t.apply_) t.apply_(value);
    // Checked again because apply_ has run since the test at the top; the completion below checks
    // again because onUpdate_ may cancel the tween or destroy its owner.
    if (t.onUpdate_ && !t.done_ && t.Alive()) t.onUpdate_(value);
    if (p >= 1 && !t.done_) {
      // Set before the callback, so inside it IsRunning is already false for this tween and Cancel
      // finds nothing to end.
      t.done_ = true;
      if (t.onComplete_ && t.Alive()) {
        // Runs from a local, so replacing the tween's OnComplete during the call can't destroy the
        // function being run.
        auto complete = std::move(t.onComplete_);
        complete();
      }
    }
  }
  updating_ = false;
  Compact();
}

void TweenSystem::Compact() {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->done_; }), tweens_.end());
}

void TweenSystem::Clear() {
  for (auto& t : tweens_) t->done_ = true;
  // During an update the loop still indexes the list, so the tweens are only marked here and
  // Compact erases them.
  if (!updating_) tweens_.clear();
}

}  // namespace engine
