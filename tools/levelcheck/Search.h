#pragma once
// The search over blast points and charges: every point of a grid in reach of a
// pushable body, at a few hold times, one blast after another (the closest
// misses of each round carried to the next), each play run from the level's own
// state in a forked copy. Deterministic: the same options give the same answer
// whatever the number of parallel copies.
#include <vector>

#include "tools/levelcheck/ForkMap.h"
#include "tools/levelcheck/LevelSession.h"
#include "tools/levelcheck/Plan.h"

namespace levelcheck {

struct SearchOptions {
  int jobs = 1;
  double step = 0.2;                                // grid spacing of blast points, world units
  std::vector<double> holds{0.05, 0.3, 0.55, 0.8};  // tap, "Boom!" small and wide, "Kaboom!"
  std::vector<double> gaps{0.4, 1.5};               // seconds from a release to the next press
  int beam = 12;                                    // closest misses carried to the next blast
  double firstPress = 0.6;                          // the first press, seconds into the level
  double tail = 6;                                  // seconds after the last release, as the replay tests
};

struct SearchResult {
  int blastsSearched = -1;  // the most blasts tried (0: the level left alone)
  bool found = false;
  int bombs = 0;           // bombs the wins used
  std::vector<Plan> wins;  // every win at the fewest blasts, in search order
  long runs = 0;
};

struct Forgiveness {
  int wins = 0;
  int tries = 0;
  double share() const { return tries ? double(wins) / tries : 0; }
};

class Searcher {
 public:
  Searcher(LevelId id, SearchOptions options) : id_(std::move(id)), options_(std::move(options)) {}

  // Wins with at most maxBlasts blasts, fewest first: stops at the first count
  // that wins.
  SearchResult Search(int maxBlasts);
  // Taps 0.15 and 0.3 units from each blast of the plan in eight directions
  // (the other blasts kept): how many still win.
  Forgiveness Forgive(const Plan& plan);
  // The most forgiving of the wins (at most `tries` of them, spread over the
  // list).
  size_t MostForgiving(const std::vector<Plan>& wins, int tries, Forgiveness* best);

  const ForkStats& stats() const { return stats_; }
  double simSeconds() const { return simSeconds_; }

 private:
  struct Tried {
    Plan plan;
    Outcome outcome;
  };
  // Every candidate blast pressed at `press` after the prefix, played out.
  std::vector<Tried> Extend(const Plan& prefix, double press);
  std::vector<Outcome> PlayVariants(const Plan& prefix, double forkAt, const std::vector<Plan>& suffixes);
  std::vector<Blast> Candidates(const LevelSession& s, double press) const;

  LevelId id_;
  SearchOptions options_;
  ForkStats stats_;
  double simSeconds_ = 0;
};

}  // namespace levelcheck
