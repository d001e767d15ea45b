#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Replay.h"
#include "engine/core/Runtime.h"
#include "game/data/DirectoryGameModes.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"
#include "game/play/LevelData.h"
#include "support/TestGame.h"

namespace {

namespace keys = game::keys;
namespace fs = std::filesystem;

struct Mode {
  const char* mode;
  const char* scene;
};
constexpr Mode kModes[] = {{"normal", "Game"}, {"oneshot", "GameOneshot"}, {"rescue", "GameRescue"}};

struct Outcome {
  bool loaded = false;
  bool completed = false;
  bool gameOver = false;
  int bombsUsed = 0;
  int goldBombs = 0;
  size_t targetsLeft = 0;
};

// Plays level n of the mode in its scene from the recorded input, as a returning player
// (the mode's tutorial overlay already seen), until the level is completed or the input
// has played out.
Outcome Play(const Mode& m, int n, const std::string& inputFile) {
  testing_support::TestGame g;
  keys::Level.Write(n);
  keys::Mode.Write(m.mode);
  keys::TutorialOverlay(m.mode).Write(1);
  app::Replay replay;
  Outcome run;
  if (!replay.Load(inputFile)) return run;
  g.engine().SetFrameStartHook([&replay](engine::Engine& e) { replay.Apply(e); });
  if (!g.LoadScene(m.scene)) return run;
  g.Frames(1);
  game::GameManager* manager = engine::FindObjectOfType<game::GameManager>();
  if (!manager || !manager->currentLevel) return run;
  run.loaded = true;
  const double end = replay.lastTime() + 6;
  while (!manager->isCompleted && g.engine().time().time < end) g.Frames(10);
  run.completed = manager->isCompleted;
  run.gameOver = manager->isGameOver;
  run.bombsUsed = manager->bombs ? manager->bombs->bombsUsed : -1;
  run.goldBombs = manager->level ? manager->level->goldBombs : 0;
  run.targetsLeft = manager->ObjsTarget.size();
  return run;
}

// One test a mode, so that the modes' replays play side by side.
class LevelReplay : public testing::TestWithParam<Mode> {};

TEST_P(LevelReplay, EveryLevelIsWonWithThreeStarsByItsRecordedInput) {
  const Mode& m = GetParam();
  // The mode table's level counts, from a scene's model object.
  testing_support::TestGame table;
  ASSERT_TRUE(table.LoadScene("Game"));
  game::ModelData* model = engine::FindObjectOfType<game::ModelData>();
  ASSERT_TRUE(model && model->directoryModes);
  {
    const game::GameModeData* entry =
        model->directoryModes->GameModesDirectory.Get(model->directoryModes->GetIndex(m.mode));
    ASSERT_NE(entry, nullptr) << m.mode;
    for (int n = 1; n <= entry->lvls; ++n) {
      SCOPED_TRACE(std::string(m.mode) + " level " + std::to_string(n));
      const std::string input =
          std::string(BLASTLAB_TEST_DATA_DIR) + "/replays/levels/" + m.mode + "-" + std::to_string(n) + ".txt";
      ASSERT_TRUE(fs::exists(input)) << input << " is missing";
      const Outcome run = Play(m, n, input);
      ASSERT_TRUE(run.loaded);
      EXPECT_TRUE(run.completed) << run.targetsLeft << " targets left after " << run.bombsUsed << " bombs";
      if (std::string(m.mode) == "rescue") {
        EXPECT_FALSE(run.gameOver) << "a goat was lost";
      }
      EXPECT_GE(run.bombsUsed, 1);
      // A solution shows the level at its best: three stars, no more bombs than its gold ones.
      EXPECT_LE(run.bombsUsed, run.goldBombs) << "won, but short of three stars";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelReplay, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& p) { return std::string(p.param.mode); });

}  // namespace
