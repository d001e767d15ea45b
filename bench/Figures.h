#pragma once
// What every benchmark here prints at its end: per-sample timings of the measured work and
// of its reference, taken interleaved in one process (this machine is shared and noisy), and
// one line per figure, "<figure> ratio p50 <x> p99 <y>", for CI logs and tools to read.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_PROFILE_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_PROFILE_TOGGLE() ((void)0)
#endif

namespace bench {

// Marks the measured work for a profile: under `valgrind --tool=callgrind --collect-atstart=no`
// only what runs inside a Profiled scope is counted (outside valgrind it costs nothing).
struct Profiled {
  Profiled() { BENCH_PROFILE_TOGGLE(); }
  ~Profiled() { BENCH_PROFILE_TOGGLE(); }
  Profiled(const Profiled&) = delete;
  Profiled& operator=(const Profiled&) = delete;
};

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

class Samples {
 public:
  void Add(double v) { values_.push_back(v); }
  size_t size() const { return values_.size(); }
  double last() const { return values_.back(); }
  // The value below which the fraction q of the samples lie (nearest rank).
  double Percentile(double q) const {
    if (values_.empty()) return 0;
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank = std::min(sorted.size() - 1, size_t(q * double(sorted.size())));
    return sorted[rank];
  }
  double p50() const { return Percentile(0.50); }
  double p99() const { return Percentile(0.99); }
  double Sum() const {
    double s = 0;
    for (double v : values_) s += v;
    return s;
  }

 private:
  std::vector<double> values_;
};

// The one timing loop of every benchmark here. Times one run of the measured work (marked for
// a profile), adds it to the samples and returns its seconds.
template <class F>
double Time(Samples& into, F&& work) {
  const Clock::time_point t0 = Clock::now();
  {
    Profiled profiled;
    work();
  }
  const double seconds = SecondsSince(t0);
  into.Add(seconds);
  return seconds;
}

// The same for the reference work (not profiled).
template <class F>
double TimeReference(Samples& into, F&& work) {
  const Clock::time_point t0 = Clock::now();
  work();
  const double seconds = SecondsSince(t0);
  into.Add(seconds);
  return seconds;
}

// The measured work and its reference timed one after the other, the order swapped at each
// turn so neither always runs on a cache the other warmed.
template <class M, class R>
void TimePair(long turn, Samples& measured, M&& work, Samples& reference, R&& referenceWork) {
  if (turn % 2) {
    Time(measured, work);
    TimeReference(reference, referenceWork);
  } else {
    TimeReference(reference, referenceWork);
    Time(measured, work);
  }
}

inline double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// Measured over reference, at the median and at the 99th percentile.
inline void PrintRatio(const char* figure, const Samples& measured, const Samples& reference) {
  std::printf("%s ratio p50 %.3f p99 %.3f\n", figure, Ratio(measured.p50(), reference.p50()),
              Ratio(measured.p99(), reference.p99()));
}

// A figure that is itself the value (a count against a reference of zero).
inline void PrintValue(const char* figure, double p50, double p99) {
  std::printf("%s ratio p50 %g p99 %g\n", figure, p50, p99);
}

// Times in microseconds, for the human-readable line before a figure.
inline void PrintTimes(const char* what, const Samples& measured, const char* refWhat, const Samples& reference) {
  std::printf("%s: p50 %.1f us p99 %.1f us; %s: p50 %.1f us p99 %.1f us (%zu and %zu samples)\n", what,
              measured.p50() * 1e6, measured.p99() * 1e6, refWhat, reference.p50() * 1e6, reference.p99() * 1e6,
              measured.size(), reference.size());
}

}  // namespace bench
