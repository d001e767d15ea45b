#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Replay.h"
#include "engine/core/Log.h"

namespace {

TEST(Replay, ParsesTimedTouchesAndSkipsComments) {
  app::Replay r;
  EXPECT_TRUE(r.Parse("# a drag\n0.5 down 1 2\n\n  0.75 move 1.5 2\n1.0 up 1.5 2.25\n", "drag.txt"));
  ASSERT_EQ(r.events().size(), 3u);
  EXPECT_EQ(r.events()[1].kind, app::ReplayEvent::Kind::Move);
  EXPECT_FLOAT_EQ(r.events()[2].y, 2.25f);
  EXPECT_DOUBLE_EQ(r.lastTime(), 1.0);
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

TEST(Options, ReadsFlagsAndRefusesNonsense) {
  std::string error;
  const char* good[] = {"blastlab", "--headless", "--scene", "Game", "--frames", "120", "--seed", "7",
                        "--screenshot", "out.png", "--size", "540x960"};
  auto o = app::ParseOptions(12, const_cast<char**>(good), error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Game");
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->seed, 7u);
  for (std::vector<const char*> bad : {std::vector<const char*>{"blastlab", "--frames", "many"},
                                       {"blastlab", "--frames"},
                                       {"blastlab", "--size", "10x10"},
                                       {"blastlab", "--frame-time", "0"},
                                       {"blastlab", "--what"}}) {
    EXPECT_FALSE(app::ParseOptions(int(bad.size()), const_cast<char**>(bad.data()), error)) << bad[1];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
