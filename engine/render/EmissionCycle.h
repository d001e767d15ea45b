#pragma once
// An emitter's walk through its cycle in one frame: the frame's seconds cut into slices
// [t0, t1) that end at the end of the cycle, where a looping cycle starts again from 0.
// Each slice consumes its share of the frame exactly once, so a leftover smaller than one
// float step of the cycle time ends the walk instead of making an empty slice forever.
#include <algorithm>

namespace engine {

struct CycleSlice {
  float t0 = 0, t1 = 0;
  bool reachesEnd = false;
};

// Calls visit(slice) for each slice; visit returns false to stop (emission ended). Returns
// the number of slices walked. `maxSlices` bounds a very long frame on a very short cycle.
template <class Visit>
int WalkCycle(float& cycleTime, float seconds, float duration, bool looping, Visit&& visit, int maxSlices = 1000) {
  int slices = 0;
  float remaining = seconds;
  while (remaining > 0 && slices < maxSlices) {
    CycleSlice s;
    s.t0 = cycleTime;
    s.reachesEnd = s.t0 + remaining >= duration;
    s.t1 = s.reachesEnd ? duration : s.t0 + remaining;
    // Only a slice that reaches the end leaves part of the frame for the next cycle.
    remaining = s.reachesEnd ? remaining - std::max(0.0f, duration - s.t0) : 0.0f;
    cycleTime = s.reachesEnd && looping ? 0.0f : s.t1;
    ++slices;
    if (!visit(s) || (s.reachesEnd && !looping)) break;
  }
  return slices;
}

}  // namespace engine
