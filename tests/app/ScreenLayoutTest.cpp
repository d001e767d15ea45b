// Every screen at every landscape aspect and in every language: each UI graphic that shows
// lies inside the screen and each text fits its rect, as the run report lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "app/RunReport.h"
#include "engine/platform/Device.h"
#include "game/data/StoreKeys.h"
#include "support/TestGame.h"

namespace {

struct Screen {
  const char* name;
  glm::ivec2 size;
};
const Screen kScreens[] = {
    {"4:3", {1024, 768}}, {"16:9", {1920, 1080}}, {"19.5:9", {2340, 1080}}, {"21:9", {2520, 1080}}};
const char* const kLanguages[] = {"es", "en", "pt"};
constexpr double kRestSeconds = 8;  // long enough for bodies to settle and panels to finish opening

std::vector<std::string> Scenes() {
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(std::string(BLASTLAB_DEFAULT_CONTENT_DIR) + "/scenes"))
    if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct PlayedRun {
  std::string scene;
  nlohmann::json report;
};

// Plays a scene (with a replay, and with stored progress set up by `prepare`) to rest.
PlayedRun PlayToRest(const std::string& scene, glm::ivec2 screen, const char* language,
                     const std::string& replayFile = "", const std::function<void()>& prepare = {}) {
  engine::Device::SetLanguageOverride(std::string(language));
  testing_support::TestGame g(1, 1.0f / 60, false, screen);
  if (prepare) prepare();
  app::Replay replay;
  if (!replayFile.empty()) {
    EXPECT_TRUE(replay.Load(std::string(BLASTLAB_TEST_DATA_DIR) + "/replays/" + replayFile));
    g.engine().SetFrameStartHook([&replay](engine::Engine& e) { replay.Apply(e); });
  }
  EXPECT_TRUE(g.LoadScene(scene)) << scene;
  g.Seconds(kRestSeconds);
  PlayedRun r{g.engine().sceneName(), app::MakeRunReport(g.engine(), 0, 0)};
  engine::Device::SetLanguageOverride(std::nullopt);
  return r;
}

// The layout checks; returns the paths listed, for the callers that look for a panel.
std::vector<std::string> ExpectLaidOut(const nlohmann::json& report, glm::ivec2 screen, const std::string& where) {
  std::vector<std::string> paths;
  EXPECT_TRUE(report["ui"].is_array()) << where;
  constexpr float kSlack = 1;  // a pixel for rounding
  for (const nlohmann::json& g : report["ui"]) {
    const std::string path = g["path"];
    paths.push_back(path);
    const float x = g["rect"]["x"], y = g["rect"]["y"], w = g["rect"]["w"], h = g["rect"]["h"];
    EXPECT_TRUE(x >= -kSlack && y >= -kSlack && x + w <= float(screen.x) + kSlack && y + h <= float(screen.y) + kSlack)
        << where << ": " << path << " at " << x << ", " << y << " size " << w << " x " << h << " leaves the screen";
    if (g.contains("fits")) {
      EXPECT_TRUE(g["fits"].get<bool>()) << where << ": \"" << g["text"].get<std::string>() << "\" (" << path
                                         << ") does not fit its rect";
    }
  }
  return paths;
}

bool Shows(const std::vector<std::string>& paths, const std::string& suffix) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) {
    return p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0;
  });
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, FitsEveryAspectInEveryLanguage) {
  for (const Screen& s : kScreens)
    for (const char* language : kLanguages) {
      const PlayedRun r = PlayToRest(GetParam(), s.size, language);
      const std::string where = GetParam() + " (ending in " + r.scene + ") at " + s.name + " in " + language;
      const std::vector<std::string> paths = ExpectLaidOut(r.report, s.size, where);
      EXPECT_FALSE(paths.empty()) << where << ": nothing on screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Content, EveryScene, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

struct PanelCase {
  const char* name;
  const char* scene;
  const char* replay;
  const char* shown;  // the end of a path that must be on screen at the end
  bool won;
  std::function<void()> prepare;
};

class PanelsShown : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelsShown, FitEveryAspectInEveryLanguage) {
  const PanelCase& c = GetParam();
  for (const Screen& s : kScreens)
    for (const char* language : kLanguages) {
      const PlayedRun r = PlayToRest(c.scene, s.size, language, c.replay, c.prepare);
      const std::string where = std::string(c.name) + " at " + s.name + " in " + language;
      ASSERT_EQ(r.scene, c.scene) << where;
      EXPECT_EQ(r.report["completed"], c.won) << where;
      EXPECT_EQ(r.report["gameOver"], !c.won) << where;
      const std::vector<std::string> paths = ExpectLaidOut(r.report, s.size, where);
      EXPECT_TRUE(Shows(paths, c.shown)) << where << ": " << c.shown << " is not on screen";
    }
}

// Enough stars in the normal levels to unlock the rescue mode, which the win panel offers.
void StarsForRescue() {
  for (int level = 2; level <= 5; ++level) game::keys::LevelResult(level, "normal").Write(4);
}
// Money past the skins threshold and too few stars for a mode: the skins offer.
void MoneyForSkins() { game::keys::Money.Write(400); }

INSTANTIATE_TEST_SUITE_P(
    Replays, PanelsShown,
    ::testing::Values(
        PanelCase{"Sandbox1Won", "Sandbox1", "sandbox1-win.txt", "WinPanel/Card/Next/Label", true, {}},
        PanelCase{"Sandbox2Won", "Sandbox2", "sandbox2-win.txt", "WinPanel/Card/Next/Label", true, {}},
        PanelCase{"Sandbox3Won", "Sandbox3", "sandbox3-win.txt", "WinPanel/Card/Next/Label", true, {}},
        PanelCase{"Sandbox1Lost", "Sandbox1", "sandbox1-lose.txt", "RetryMenu/Card/Retry/Label", false, {}},
        PanelCase{"NewModeOffered", "Sandbox1", "sandbox1-win.txt", "WinPanel/NewModeOffer/Go/Label", true,
                  StarsForRescue},
        PanelCase{"SkinsOffered", "Sandbox1", "sandbox1-win.txt", "WinPanel/NewModeOffer/Name", true, MoneyForSkins}),
    [](const ::testing::TestParamInfo<PanelCase>& p) { return std::string(p.param.name); });

}  // namespace
