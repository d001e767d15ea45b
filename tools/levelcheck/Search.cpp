/*
 * Plays many variants of a plan and keeps the wins that use the fewest bombs. Search adds one
 * blast a round: Extend plays a prefix up to the next press, takes the grid points that Candidates
 * finds near a body at that moment, and gives them to PlayVariants, which plays the shared prefix
 * once and forks the variants from there. Forgive forks in the same way with one blast moved, and
 * MostForgiving ranks wins by its count.
 */
#include "tools/levelcheck/Search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levelcheck {

namespace {

// Zero inside the box, else the distance to its nearest edge or corner: from (5, 5) to a box of
// 0..2 by 0..1, dx is 3, dy is 4 and the result 5.
float Distance(const Pushable& p, float x, float y) {
  const float dx = std::max({p.minX - x, 0.0f, x - p.maxX});
  const float dy = std::max({p.minY - y, 0.0f, y - p.maxY});
  return std::hypot(dx, dy);
}

}  // namespace

std::vector<Blast> Searcher::Candidates(const LevelSession& s, double press) const {
  const std::vector<Pushable> bodies = s.Pushables();
  const double margin = 0.2;  // a tap on the very edge of the screen is no tap a player makes
  const double w = s.halfViewWidth() - margin, h = s.cameraZoom() - margin;
  const double step = options_.step;
  std::vector<Blast> list;
  for (double hold : options_.holds) {
    const float reach = s.ForceRadius(hold), probe = s.ProbeRadius();
    // Whole multiples of the step keep the origin on the grid and add up no rounding error. With a
    // zoom of 4 and a step of 0.5, h is 3.8 and j runs from -7 to 7.
    for (long j = long(std::ceil(-h / step)); j * step <= h + 1e-9; ++j) {
      for (long i = long(std::ceil(-w / step)); i * step <= w + 1e-9; ++i) {
        const float x = float(i * step), y = float(j * step);
        const bool near = std::any_of(bodies.begin(), bodies.end(), [&](const Pushable& p) {
          const float d = Distance(p, x, y);
          return d < reach || (p.anyReach && d < probe);
        });
        if (near) list.push_back(MakeBlast(press, hold, i * step, j * step));
      }
    }
  }
  return list;
}

std::vector<Outcome> Searcher::PlayVariants(const Plan& prefix, double forkAt, const std::vector<Plan>& suffixes) {
  LevelSession s(id_);
  // One default outcome for each suffix keeps the callers' indexing valid, and a default outcome
  // is no win.
  if (!s.loaded()) return std::vector<Outcome>(suffixes.size());
  s.Add(prefix);
  s.RunTo(forkAt);
  const double tail = options_.tail;
  std::vector<Outcome> outcomes = ForkMap<Outcome>(
      suffixes.size(), options_.jobs,
      [&](size_t i) {
        s.Add(suffixes[i]);
        return s.Finish(tail);
      },
      Outcome{}, &stats_);
  for (const Outcome& o : outcomes) simSeconds_ += o.simSeconds;
  return outcomes;
}

std::vector<Searcher::Tried> Searcher::Extend(const Plan& prefix, double press) {
  std::vector<Blast> blasts;
  {
    // This session must end before PlayVariants opens its own, hence the block.
    LevelSession s(id_);
    if (!s.loaded()) return {};
    s.Add(prefix);
    s.RunTo(press);
    blasts = Candidates(s, press);
  }
  std::vector<Plan> suffixes;
  for (const Blast& b : blasts) suffixes.push_back({b});
  const std::vector<Outcome> outcomes = PlayVariants(prefix, press, suffixes);
  std::vector<Tried> tried;
  for (size_t i = 0; i < blasts.size(); ++i) {
    Plan plan = prefix;
    plan.push_back(blasts[i]);
    tried.push_back({std::move(plan), outcomes[i]});
  }
  return tried;
}

SearchResult Searcher::Search(int maxBlasts) {
  SearchResult result;
  // Left alone, the level must not win by itself.
  {
    // One variant with no blast at all; a win here is reported as a single empty plan with 0
    // bombs.
    const std::vector<Outcome> idle = PlayVariants({}, 0, {Plan{}});
    result.blastsSearched = 0;
    ++result.runs;
    if (idle[0].won) {
      result.found = true;
      result.wins.push_back({});
      return result;
    }
  }
  std::vector<Plan> beam{Plan{}};
  for (int d = 1; d <= maxBlasts; ++d) {
    std::vector<Tried> all;
    for (const Plan& prefix : beam) {
      std::vector<double> presses;
      if (prefix.empty()) presses.push_back(options_.firstPress);
      else
        for (double gap : options_.gaps) presses.push_back(prefix.back().release() + gap);
      for (double press : presses) {
        std::vector<Tried> more = Extend(prefix, press);
        all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
      }
    }
    result.blastsSearched = d;
    result.runs += long(all.size());
    // One more than the round's blasts stands for no win, so a win that used more bombs than d
    // does not count.
    int fewest = d + 1;
    for (const Tried& t : all)
      if (t.outcome.won) fewest = std::min(fewest, t.outcome.bombsUsed);
    if (fewest <= d) {
      result.found = true;
      result.bombs = fewest;
      for (const Tried& t : all)
        if (t.outcome.won && t.outcome.bombsUsed == fewest) result.wins.push_back(t.plan);
      return result;
    }
    // The closest misses go on, one of each score so that the beam is not one
    // move in copies.
    std::vector<size_t> order;
    // A plan that spent fewer bombs than it has blasts wasted a tap, so it is not carried on.
    for (size_t i = 0; i < all.size(); ++i)
      if (!all[i].outcome.lost && all[i].outcome.bombsUsed == d) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return all[a].outcome.score < all[b].outcome.score; });
    beam.clear();
    // Scores of misses are never negative, so the first one cannot match this.
    float last = -1;
    for (size_t i : order) {
      if (int(beam.size()) >= options_.beam) break;
      // Sorting puts equal scores side by side, so one remembered value is enough: 12.341 and
      // 12.344 both become 12.34 and the second is skipped.
      const float score = std::round(all[i].outcome.score * 100) / 100;
      if (score == last) continue;
      last = score;
      beam.push_back(all[i].plan);
    }
    if (beam.empty()) break;
  }
  return result;
}

Forgiveness Searcher::Forgive(const Plan& plan) {
  Forgiveness f;
  for (size_t i = 0; i < plan.size(); ++i) {
    const Plan prefix(plan.begin(), plan.begin() + long(i));
    std::vector<Plan> variants;
    for (double r : {0.15, 0.3}) {
      for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        // The moved blast keeps its press and hold, so the later blasts still follow in time. Each
        // blast gives 16 variants, 32 for a plan of two.
        Plan v{MakeBlast(plan[i].press, plan[i].hold, plan[i].x + r * std::cos(a), plan[i].y + r * std::sin(a))};
        v.insert(v.end(), plan.begin() + long(i) + 1, plan.end());
        variants.push_back(std::move(v));
      }
    }
    for (const Outcome& o : PlayVariants(prefix, plan[i].press, variants)) {
      ++f.tries;
      if (o.won) ++f.wins;
    }
  }
  return f;
}

size_t Searcher::MostForgiving(const std::vector<Plan>& wins, int tries, Forgiveness* best) {
  size_t chosen = 0;
  Forgiveness top;
  // Below any real count, so the first plan is taken even when none of its variants win.
  top.wins = -1;
  const size_t n = wins.size();
  const size_t count = std::min(n, size_t(std::max(1, tries)));
  for (size_t k = 0; k < count; ++k) {
    // Spreads the picks from the first win to the last: 20 wins and 8 tries give 0, 2, 5, 8, 10,
    // 13, 16 and 19. A single pick would divide by zero.
    const size_t i = count == 1 ? 0 : k * (n - 1) / (count - 1);
    const Forgiveness f = Forgive(wins[i]);
    if (f.wins > top.wins) {
      top = f;
      chosen = i;
    }
  }
  if (best) *best = top;
  return chosen;
}

}  // namespace levelcheck
