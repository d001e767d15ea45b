#pragma once
// Play scenes for tests: the real play rig (camera, canvas, bomb row, controller, session)
// with level content written in the test.
#include <string>

namespace testing_support {

// A scene of the play rig in editor mode, a LevelData with the given bombs, and `objects`
// (a comma-separated list of object descriptions, may be empty). Its camera reaches the
// level's zoom in the first frame, so world points stay put from then on. The session is of
// type `session` (GameManager or one of its variants).
std::string PlayScene(int bombs, int goldBombs, const std::string& objects, const std::string& session = "GameManager");

// A floating dynamic box of one unit and mass 1, no gravity, pushed by blasts.
std::string FloatingBox(const std::string& name, float x, float y);

}  // namespace testing_support
