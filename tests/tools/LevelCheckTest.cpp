#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/levelcheck/ForkMap.h"
#include "tools/levelcheck/LevelSession.h"
#include "tools/levelcheck/Plan.h"
#include "tools/levelcheck/Search.h"

namespace {

using namespace levelcheck;

TEST(LevelCheckForkMap, ResultsComeBackByIndexWhateverTheParallelCount) {
  int base = 7;  // state of the caller, seen by every copy
  for (int parallel : {1, 4}) {
    ForkStats stats;
    const std::vector<int> squares = ForkMap<int>(
        9, parallel, [&](size_t i) { return base + int(i * i); }, -1, &stats);
    ASSERT_EQ(squares.size(), 9u);
    for (size_t i = 0; i < squares.size(); ++i) EXPECT_EQ(squares[i], 7 + int(i * i)) << parallel;
    EXPECT_EQ(stats.jobs, 9);
  }
  // A copy that dies leaves the failure value in its place and the others'
  // results stand.
  ForkStats stats;
  const std::vector<int> some = ForkMap<int>(
      3, 2,
      [](size_t i) {
        if (i == 1) std::abort();
        return int(i) + 10;
      },
      -1, &stats);
  EXPECT_EQ(some, (std::vector<int>{10, -1, 12}));
}

TEST(LevelCheckPlan, ReplayTextRoundsTripsAndDragsAreRefused) {
  const Plan plan{MakeBlast(0.6, 0.3, 1.234, -0.456), MakeBlast(2.5004, 0.05, -4.2, 3)};
  EXPECT_FLOAT_EQ(plan[0].x, 1.23f);
  EXPECT_DOUBLE_EQ(plan[1].press, 2.5);
  Plan back;
  ASSERT_TRUE(PlanFromReplay("# two blasts\n" + ReplayText(plan), back));
  ASSERT_EQ(back.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(back[i].press, plan[i].press);
    EXPECT_DOUBLE_EQ(back[i].hold, plan[i].hold);
    EXPECT_FLOAT_EQ(back[i].x, plan[i].x);
    EXPECT_FLOAT_EQ(back[i].y, plan[i].y);
  }
  EXPECT_FALSE(PlanFromReplay("0.6 down 1 1\n0.7 move 2 1\n0.8 up 2 1\n", back));
  EXPECT_FALSE(PlanFromReplay("0.6 down 1 1\n", back));
}

// Level 1 of the normal mode is the first level every player meets; it stays a
// one-tap level.
const LevelId kFirst{"normal", 1};

std::string RecordedSolution() {
  std::ifstream in(std::string(BLASTLAB_TEST_DATA_DIR) + "/replays/levels/normal-1.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LevelCheckSession, PlaysARecordedSolutionToAWinAndAMissToNothing) {
  {
    LevelSession s(kFirst);
    ASSERT_TRUE(s.loaded());
    EXPECT_GE(s.goldBombs(), 1);
    EXPECT_FLOAT_EQ(s.ForceRadius(0.8),
                    2.25f);  // full charge: the controller's 1.5 x 1.5
    EXPECT_FALSE(s.Pushables().empty());
    ASSERT_TRUE(s.AddReplay(RecordedSolution(), "normal-1.txt"));
    const Outcome won = s.Finish(6);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.bombsUsed, 1);
    EXPECT_EQ(won.targetsLeft, 0);
  }
  LevelSession s(kFirst);
  s.Add({MakeBlast(0.6, 0.05, 0, 3.5)});  // high above everything
  const Outcome miss = s.Finish(6);
  EXPECT_FALSE(miss.won);
  EXPECT_EQ(miss.bombsUsed, 1);
  EXPECT_GT(miss.score, 10);        // a target is left, some way from every edge
  EXPECT_LT(miss.simSeconds, 6.5);  // everything at rest ends the play early
}

TEST(LevelCheckSearch, FindsTheSameWinsWithOneOrManyCopiesAndMeasuresForgiveness) {
  SearchOptions coarse;
  coarse.step = 1.0;
  coarse.holds = {0.05, 0.8};
  SearchResult results[2];
  int i = 0;
  for (int jobs : {1, 4}) {
    coarse.jobs = jobs;
    Searcher searcher(kFirst, coarse);
    EXPECT_FALSE(searcher.Search(0).found) << "the level won with no blast";
    results[i++] = searcher.Search(1);
  }
  ASSERT_TRUE(results[0].found);
  EXPECT_EQ(results[0].bombs, 1);
  EXPECT_EQ(results[0].runs, results[1].runs);
  ASSERT_EQ(results[0].wins.size(), results[1].wins.size());
  for (size_t w = 0; w < results[0].wins.size(); ++w)
    EXPECT_EQ(Describe(results[0].wins[w]), Describe(results[1].wins[w]));

  // A win found is a win when played afresh, as its replay file would play it.
  LevelSession again(kFirst);
  again.AddReplay(ReplayText(results[0].wins.front()), "found");
  EXPECT_TRUE(again.Finish(6).won);

  Searcher searcher(kFirst, coarse);
  Plan recorded;
  ASSERT_TRUE(PlanFromReplay(RecordedSolution(), recorded));
  const Forgiveness f = searcher.Forgive(recorded);
  EXPECT_EQ(f.tries, 16);
  EXPECT_GT(f.wins, 0);
}

}  // namespace
