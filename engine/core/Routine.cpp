/*
 * Stores in the promise what a coroutine is waiting for and decides on each tick whether to resume
 * it. An await_transform notes the wait, with its deadline or frame taken from the current
 * engine's clock, and suspends; Tick checks that note against the time it is given, or ticks the
 * inner routine, and resumes this routine by at most one step.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Nothing is rethrown, so the coroutine goes on to its final suspend and counts as done.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LogError("routine ended by an exception: ", e.what());
  } catch (...) {
    LogError("routine ended by an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Scaled;
  until = Engine::current().time().time + double(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::Real;
  until = Engine::current().time().unscaledTime + double(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  frame = Engine::current().time().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
  inner = std::make_unique<Routine>(std::move(r));
  // The inner routine takes its first step at once; even if that finishes it, the outer one
  // resumes only on a later Tick.
  inner->Begin();
  wait = Wait::Inner;
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::Begin() {
  if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::Tick(const Time& t) {
  if (done()) return true;
  auto& p = handle_.promise();
  bool ready = false;
  switch (p.wait) {
    case promise_type::Wait::None: ready = true; break;
    // The slack absorbs rounding in the clock: a deadline of 0.15 is met at 0.1499999995 instead
    // of a frame later.
    case promise_type::Wait::Scaled: ready = t.time >= p.until - 1e-9; break;
    case promise_type::Wait::Real: ready = t.unscaledTime >= p.until - 1e-9; break;
    case promise_type::Wait::Frame: ready = t.frameCount > p.frame; break;
    case promise_type::Wait::Inner:
      ready = !p.inner || p.inner->Tick(t);
      if (ready) p.inner.reset();
      break;
  }
  if (!ready) return false;
  // Cleared before resuming, since the resumed step may record its next wait here.
  p.wait = promise_type::Wait::None;
  handle_.resume();
  return handle_.done();
}

}  // namespace engine
