#include "engine/core/Input.h"

#include <cmath>

#include <glm/common.hpp>

namespace engine {

void Input::PointerDown(glm::vec2 screen) { Push(Kind::Down, screen); }
void Input::PointerMove(glm::vec2 screen) { Push(Kind::Move, screen); }
void Input::PointerUp(glm::vec2 screen) { Push(Kind::Up, screen); }
void Input::PointerCancel() { Push(Kind::Cancel, pointer_); }

void Input::Push(Kind kind, glm::vec2 pos) {
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) return;
  pos = glm::clamp(pos, glm::vec2(-kMaxCoordinate), glm::vec2(kMaxCoordinate));
  // Moves between two other events only matter by their last point.
  if (kind == Kind::Move && !queue_.empty() && queue_.back().kind == Kind::Move) {
    queue_.back().pos = pos;
    return;
  }
  // Each frame takes at most a press and a release; a storm must not queue up for minutes.
  if (queue_.size() >= kMaxQueued) queue_.pop_front();
  queue_.push_back({kind, pos});
}

void Input::Reset() {
  queue_.clear();
  pendingBack_ = 0;
  back_ = false;
  active_ = false;
  touch_ = Touch{};
}

Touch Input::GetTouch(int index) const {
  (void)index;  // one finger: only touch 0 is tracked
  return touch_;
}

void Input::BeginFrame() {
  back_ = pendingBack_ > 0;
  if (back_) --pendingBack_;
  if (active_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) active_ = false;
  const glm::vec2 start = touch_.position;
  if (active_) touch_.phase = TouchPhase::Stationary;
  bool began = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.kind == Kind::Down) {
      if (active_) {
        if (began) break;  // a second press waits for the next frame
        queue_.pop_front();
        continue;
      }
      active_ = true;
      began = true;
      touch_ = Touch{0, e.pos, {0, 0}, TouchPhase::Began};
      pointer_ = e.pos;
      queue_.pop_front();
    } else if (e.kind == Kind::Move) {
      pointer_ = e.pos;
      if (active_) {
        touch_.position = e.pos;
        if (!began) touch_.phase = TouchPhase::Moved;
      }
      queue_.pop_front();
    } else {
      if (!active_) {
        queue_.pop_front();
        continue;
      }
      if (began) break;  // released in the frame it began: the end shows next frame
      touch_.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.kind == Kind::Up) touch_.position = pointer_ = e.pos;
      queue_.pop_front();
      break;
    }
  }
  touch_.deltaPosition = began ? glm::vec2(0, 0) : touch_.position - start;
}

}  // namespace engine
