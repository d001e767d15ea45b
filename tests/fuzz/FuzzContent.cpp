// Scenes and templates as a level author might break them: the first byte chooses which, the
// rest is the file. The loaded objects then live a few frames, so their hooks meet the values.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool asTemplate = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto game = fuzz::QuietEngine();
  if (asTemplate) {
    const auto doc = engine::Resources::ParseJson(text, "fuzz template");
    if (!doc) return 0;
    game->LoadSceneJson(R"({"objects":[]})", "fuzz scene");
    engine::GameObject* proto = engine::ContentLoader::LoadPrototypeJson(*doc, "fuzz template", game->resources());
    if (proto) engine::ContentLoader::Clone(*proto, game->scene(), nullptr, true);
  } else {
    game->LoadSceneJson(text, "fuzz scene");
  }
  game->RunFrames(3);
  return 0;
}
