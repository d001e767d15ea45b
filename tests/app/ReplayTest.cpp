/*
 * Tests the replay parser and the command-line parser in process, on text and arguments written in
 * the tests. The replay tests look at the parsed events, and for bad input also at the log, where
 * each refused line must be named by file and line number. That log is shared by the whole
 * process, so tests that count its lines clear it first.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Replay.h"
#include "engine/core/Log.h"

namespace {

TEST(Replay, ParsesTimedTouchesAndSkipsComments) {
  app::Replay r;
  // The comment and the blank line give no event, and the indented line still counts, so the three
  // events are those at 0.5, 0.75 and 1.0 s.
  EXPECT_TRUE(r.Parse("# a drag\n0.5 down 1 2\n\n  0.75 move 1.5 2\n1.0 up 1.5 2.25\n", "drag.txt"));
  ASSERT_EQ(r.events().size(), 3u);
  EXPECT_EQ(r.events()[1].kind, app::ReplayEvent::Kind::Move);
  EXPECT_FLOAT_EQ(r.events()[2].y, 2.25f);
  EXPECT_DOUBLE_EQ(r.lastTime(), 1.0);
}

TEST(Replay, AppendedEventsFollowThoseAlreadyRead) {
  app::Replay r;
  ASSERT_TRUE(r.Parse("0.5 down 1 2\n2.0 up 1 2\n", "a.txt"));
  app::Replay more;
  ASSERT_TRUE(more.Parse("1.0 down 3 3\n1.2 up 3 3\n", "b.txt"));
  // The result is in time order, not in order of arrival: 0.5 and 2.0 joined by 1.0 and 1.2 become
  // 0.5, 1.0, 1.2, 2.0, and the last time stays 2.0.
  r.Append(more.events());
  ASSERT_EQ(r.events().size(), 4u);
  EXPECT_DOUBLE_EQ(r.events()[1].seconds, 1.0);
  EXPECT_DOUBLE_EQ(r.events()[2].seconds, 1.2);
  EXPECT_DOUBLE_EQ(r.lastTime(), 2.0);
}

TEST(Replay, BadLinesAreNamedAndSkipped) {
  engine::log().ClearLines();
  engine::log().SetEchoToStderr(false);
  app::Replay r;
  EXPECT_FALSE(r.Parse("0.5 down 1 2\n0.6 jump 1 2\n0.7 up 1\n-1 down 0 0\n0.8 up 1 2 3\n", "bad.txt"));
  EXPECT_EQ(r.events().size(), 1u);
  EXPECT_EQ(engine::log().Count("bad.txt:2:"), 1);
  EXPECT_EQ(engine::log().Count("bad.txt:3:"), 1);
  EXPECT_EQ(engine::log().Count("bad.txt:4:"), 1);
  EXPECT_EQ(engine::log().Count("bad.txt:5:"), 1);
}

TEST(Replay, TimesAndPointsThatAreNotUsableNameTheirLine) {
  engine::log().ClearLines();
  engine::log().SetEchoToStderr(false);
  app::Replay r;
  EXPECT_FALSE(
      r.Parse("0.5 down 1 2\nnan down 1 2\n0.6 move inf 2\n1e9 up 1 2\n86401 up 0 0\n1e400 down 0 0\n"
              "0.7 move 1 1e39\n0.8 up 1e30 -1e30\n",
              "odd.txt"));
  EXPECT_EQ(r.events().size(), 2u) << "the first line, and the far but finite point of the last";
  for (int line = 2; line <= 7; ++line)
    EXPECT_EQ(engine::log().Count("odd.txt:" + std::to_string(line) + ":"), 1) << line;
  EXPECT_EQ(engine::log().Count("a day"), 2);
  EXPECT_LE(r.lastTime(), app::Replay::kMaxSeconds);
}

TEST(Options, ReadsFlagsAndRefusesNonsense) {
  std::string error;
  const char* good[] = {"blastlab", "--headless", "--scene",      "Game",    "--frames", "120",
                        "--seed",   "7",          "--screenshot", "out.png", "--size",   "540x960"};
  // The count must match the array above: the program name and eleven further arguments.
  auto o = app::ParseOptions(12, const_cast<char**>(good), error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Game");
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->seed, 7u);
  // In turn: a value that is no number, a missing value, a size too small, a zero frame time, an
  // empty scene name and an unknown flag.
  for (std::vector<const char*> bad : {std::vector<const char*>{"blastlab", "--frames", "many"},
                                       {"blastlab", "--frames"},
                                       {"blastlab", "--size", "10x10"},
                                       {"blastlab", "--frame-time", "0"},
                                       {"blastlab", "--scene", ""},
                                       {"blastlab", "--what"}}) {
    EXPECT_FALSE(app::ParseOptions(int(bad.size()), const_cast<char**>(bad.data()), error)) << bad[1];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
