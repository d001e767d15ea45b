// Every scene and every template under content/ loads with no error line: a broken
// reference, field or override in any file fails here, naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/ModeIds.h"
#include "game/data/StoreKeys.h"
#include "game/menus/SceneNames.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestGame;

const fs::path& ContentDir() {
  static const fs::path dir = BLASTLAB_DEFAULT_CONTENT_DIR;
  return dir;
}

std::vector<std::string> ErrorLines() {
  std::vector<std::string> out;
  for (const engine::LogLine& l : engine::log().Lines())
    if (l.level == engine::LogLevel::Error) out.push_back(l.text);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

// Tables and service settings are read by their own readers (ContentTablesTest); every
// other file outside the scenes is a template at its resource path.
bool IsTemplate(const fs::path& relative) {
  const std::string top = relative.begin()->string();
  return top != "scenes" && top != "tables" && top != "settings";
}

TEST(ContentLoads, EverySceneWithoutAnError) {
  int scenes = 0;
  for (const auto& entry : fs::directory_iterator(ContentDir() / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    TestGame g;
    // A play scene opens at level 1 of its mode, as the menu starts it.
    for (const char* mode : {game::modes::Normal, game::modes::Oneshot, game::modes::Rescue})
      if (name == game::scenes::OfMode(mode)) {
        game::keys::Mode.Write(mode);
        game::keys::Level.Write(1);
      }
    engine::log().ClearLines();
    ASSERT_TRUE(g.LoadScene(name)) << name;
    g.Frames(3);  // creation hooks and the first frames find what they were given
    EXPECT_TRUE(ErrorLines().empty()) << "scene " << name << ":" << Joined(ErrorLines());
    ++scenes;
  }
  EXPECT_GT(scenes, 0);
}

TEST(ContentLoads, EveryTemplateWithoutAnError) {
  TestGame g;
  int templates = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ContentDir())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const fs::path relative = fs::relative(entry.path(), ContentDir());
    if (!IsTemplate(relative)) continue;
    const std::string path = relative.parent_path().empty()
                                 ? relative.stem().string()
                                 : (relative.parent_path() / relative.stem()).generic_string();
    engine::log().ClearLines();
    EXPECT_NE(g.engine().resources().LoadTemplate(path), nullptr) << path;
    EXPECT_TRUE(ErrorLines().empty()) << "template " << path << ":" << Joined(ErrorLines());
    ++templates;
  }
  EXPECT_GT(templates, 0);
}

}  // namespace
