/*
 * Builds scene descriptions as JSON text by joining raw string pieces around the arguments, which
 * go in unescaped, so names must not hold quotes or backslashes.
 */
#include "game/support/PlayRig.h"

namespace testing_support {

std::string PlayScene(int bombs, int goldBombs, const std::string& objects, const std::string& session) {
  std::string scene = R"({"objects":[
    {"template":"Templates/Play/PlayScene",
     "set":[{"object":"GameManager","type":")" +
                      session + R"(","fields":{"editorMode":true}},
            {"object":"Main Camera","type":"CameraZoom","fields":{"speed":1000}}]},
    {"name":"Level","components":[{"type":"LevelData","bombs":)" +
                      std::to_string(bombs) + R"(,"goldBombs":)" + std::to_string(goldBombs) + "}]}";
  // The comma goes in only with objects, since JSON allows none before the closing bracket.
  if (!objects.empty()) scene += "," + objects;
  return scene + "]}";
}

// std::to_string writes six decimals, so x = 1.5 becomes 1.500000.
std::string FloatingBox(const std::string& name, float x, float y) {
  return R"({"name":")" + name + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) +
         R"(,0],"components":[{"type":"Rigidbody2D","gravityScale":0},
            {"type":"BoxCollider2D","size":[1,1],"density":1},{"type":"ExplosionForce2D"}]})";
}

}  // namespace testing_support
