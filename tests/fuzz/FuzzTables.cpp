// The four content tables read from a fuzzed file, as the game reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DictionaryFX.h"
#include "game/data/DictionaryLanguage.h"
#include "game/data/DirectoryGameModes.h"
#include "game/data/DirectorySkins.h"

// Parses the input as JSON and hands the same document to the four table readers in turn, so they
// meet well-formed JSON of any shape. Input that does not parse ends the run before any reader
// sees it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log().SetEchoToStderr(false);
  // One process runs many inputs, so old lines would pile up.
  engine::log().ClearLines();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto doc = engine::Resources::ParseJson(text, "fuzz table");
  if (!doc) return 0;
  game::DictionaryLanguage::FromJson(*doc, "fuzz table");
  game::DictionaryFX::FromJson(*doc, "fuzz table");
  game::DirectoryGameModes::FromJson(*doc, "fuzz table");
  game::DirectorySkins::FromJson(*doc, "fuzz table");
  return 0;
}
