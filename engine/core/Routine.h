#pragma once
// Resumable routines as C++20 coroutines. A routine is started by a behaviour, runs its
// first step at once, and resumes on the main thread when its wait is over:
//
//   Routine WinHandler::LightStars(int count) {
//     co_await WaitForSeconds(0.15f);   // scaled game time: slow motion slows it too
//     co_await NextFrame();
//     co_await OtherRoutine();          // waits until the inner routine has finished
//   }
#include <coroutine>
#include <memory>

namespace engine {

struct Time;

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    enum class Wait { None, Scaled, Real, Frame, Inner };
    Wait wait = Wait::None;
    double until = 0;
    long frame = 0;
    std::unique_ptr<Routine> inner;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Routine&& inner);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return bool(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the routine up to its first wait.
  void Begin();
  // Resumes the routine when its wait is over at time t; returns true once it has finished.
  bool Tick(const Time& t);

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

}  // namespace engine
