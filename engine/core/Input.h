#pragma once
// Touch input as the game reads it: touch 0 with its phase and position, and the pointer.
// Screen points are in pixels with the origin at the bottom left. Backends (and tests) feed
// raw pointer events; each frame turns them into at most one phase change of touch 0, so a
// press and release inside one frame still show as began, then ended on the next frame.
#include <deque>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0, 0};
  glm::vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // A storm of events (a thousand presses a second) keeps only the latest this many; points
  // far off the screen are pulled in to this many pixels and points that are not finite dropped.
  static constexpr size_t kMaxQueued = 256;
  static constexpr float kMaxCoordinate = 100000;

  // Raw events, in pixels (bottom-left origin).
  void PointerDown(glm::vec2 screen);
  void PointerMove(glm::vec2 screen);
  void PointerUp(glm::vec2 screen);
  void PointerCancel();
  // The back key: Escape on the desktop, the phone's back button. One press is seen in one
  // frame; presses beyond one a frame wait for the next.
  void BackPressed() { ++pendingBack_; }

  // Called once at the start of each frame.
  void BeginFrame();

  int touchCount() const { return active_ ? 1 : 0; }
  Touch GetTouch(int index) const;
  glm::vec2 mousePosition() const { return pointer_; }
  // The back key was pressed for this frame and nobody has taken it yet: the first caller
  // gets true, so one press closes one thing.
  bool TakeBack() {
    const bool was = back_;
    back_ = false;
    return was;
  }
  bool backPending() const { return back_; }
  bool pointerDown() const {
    return active_ && touch_.phase != TouchPhase::Ended && touch_.phase != TouchPhase::Canceled;
  }
  void Reset();

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    glm::vec2 pos;
  };
  void Push(Kind kind, glm::vec2 pos);
  std::deque<Event> queue_;
  bool active_ = false;
  Touch touch_;
  glm::vec2 pointer_{0, 0};
  int pendingBack_ = 0;
  bool back_ = false;
};

}  // namespace engine
