#pragma once
// Runs one job per index in forked copies of this process, a few at a time.
// Each copy starts from the caller's state at the call (a level already loaded
// and played up to a moment), runs its job, sends back a small plain result and
// exits; the caller gets the results by index, so the answer does not depend on
// how many copies ran at once.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

namespace levelcheck {

struct ForkStats {
  long jobs = 0;               // copies run
  double childCpuSeconds = 0;  // their processor time, all together
};

// The job's result travels as raw bytes: `size` bytes written at `out` by the
// job. False when a copy could not be made or died; its result then stays as
// `failed` filled it.
bool ForkMapRaw(size_t count, int parallel, size_t size, void* results,
                const std::function<void(size_t index, void* out)>& job, ForkStats* stats);

template <class R>
std::vector<R> ForkMap(size_t count, int parallel, const std::function<R(size_t)>& job, const R& failed,
                       ForkStats* stats = nullptr) {
  static_assert(std::is_trivially_copyable_v<R>);
  std::vector<R> results(count, failed);
  ForkMapRaw(
      count, parallel, sizeof(R), results.data(), [&job](size_t i, void* out) { *static_cast<R*>(out) = job(i); },
      stats);
  return results;
}

}  // namespace levelcheck
