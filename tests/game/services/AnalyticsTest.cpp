/*
 * Checks that analytics events reach both the list kept for the run and the current service, which
 * by default appends one JSON line per event to a file in the data folder. Service and list are
 * shared by the whole process, so tests clear the list or count with a lower bound, and put the
 * default back by setting null. The remaining cases cover a file that cannot be written, an empty
 * data folder and a replaced service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsService.h"
#include "game/services/LocalAnalytics.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/store/Store.h"
#include "support/TestGame.h"

namespace {

using game::Analytics;
using game::AnalyticsEvent;
using testing_support::TestGame;

std::vector<std::string> FileLines(const TestGame& g) {
  // A file that does not exist gives an empty list, which AnotherServiceTakesTheEvents relies on.
  std::ifstream in(std::filesystem::path(g.dataDir()) / game::LocalAnalytics::kFileName);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Analytics, EachEventIsOneLineWithItsParametersInOrder) {
  TestGame g;
  Analytics::ClearSent();
  Analytics::Send("02_TapPlay");
  Analytics::Send("LevelCompleted", {{"stars", 2}, {"mode", "rescue"}, {"lvl", 4}});
  const std::vector<std::string> lines = FileLines(g);
  ASSERT_EQ(lines.size(), 2u);
  // ordered_json keeps the keys in file order; the plain json type would sort them and hide a
  // wrong order.
  const auto first = nlohmann::ordered_json::parse(lines[0]);
  EXPECT_EQ(first["name"], "02_TapPlay");
  EXPECT_TRUE(first["params"].empty());
  const auto second = nlohmann::ordered_json::parse(lines[1]);
  EXPECT_EQ(second["params"].dump(), R"({"stars":2,"mode":"rescue","lvl":4})");
  // An ISO 8601 UTC time of the moment it was sent.
  const std::string time = second["time"];
  // Ten characters of date, the T at index 10, twelve of time with milliseconds and the closing Z
  // make 24.
  EXPECT_EQ(time.size(), 24u);
  EXPECT_EQ(time[10], 'T');
  EXPECT_EQ(time.back(), 'Z');
  ASSERT_EQ(Analytics::Sent().size(), 2u);
  EXPECT_EQ(Analytics::Sent()[1].params[1].name, "mode");
}

TEST(Analytics, LinesAreAppendedAcrossRuns) {
  TestGame g;
  Analytics::Send("A");
  Analytics::SetService(nullptr);  // a fresh stand-in, as in a new run
  Analytics::Send("B");
  const std::vector<std::string> lines = FileLines(g);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find(R"("name":"B")"), std::string::npos);
}

TEST(Analytics, AFailingWriteIsLoggedOnceAndNeverReachesTheGame) {
  TestGame g;
  Analytics::SetService(nullptr);
  // A folder where the file should be: every append fails.
  std::filesystem::create_directories(std::filesystem::path(g.dataDir()) / game::LocalAnalytics::kFileName);
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(Analytics::Send("LevelCompleted", {{"lvl", i}}));
  EXPECT_EQ(g.LogCount("analytics: cannot append"), 1);
  // The list is not cleared at the start of this test, so it may hold earlier events too.
  EXPECT_GE(Analytics::Sent().size(), 3u);  // still listed for the run
  Analytics::SetService(nullptr);
}

TEST(Analytics, NoDataFolderWritesNothing) {
  engine::EngineConfig config;  // empty data folder
  engine::log().ClearLines();
  // The engine is built directly because a TestGame comes with a data folder.
  engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
  Analytics::SetService(nullptr);
  Analytics::ClearSent();
  Analytics::Send("01_GameStart", {{"version", "0.1.0"}});
  EXPECT_EQ(Analytics::Sent().size(), 1u);
  EXPECT_EQ(engine::log().Count("analytics"), 0);
}

// Writes into a vector owned by the test, which must outlive the service; the test therefore
// removes the service before the vector goes away.
class Recorder : public game::AnalyticsService {
 public:
  explicit Recorder(std::vector<AnalyticsEvent>& out) : out_(out) {}
  void Record(const AnalyticsEvent& e) override { out_.push_back(e); }

 private:
  std::vector<AnalyticsEvent>& out_;
};

TEST(Analytics, AnotherServiceTakesTheEvents) {
  TestGame g;
  std::vector<AnalyticsEvent> got;
  Analytics::SetService(std::make_unique<Recorder>(got));
  Analytics::Send("07_TapNext");
  Analytics::SetService(nullptr);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "07_TapNext");
  EXPECT_TRUE(FileLines(g).empty());
}

}  // namespace
