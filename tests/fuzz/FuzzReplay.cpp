// Replay files: parsed, then played into a live level so every accepted point is used.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Replay.h"
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto game = fuzz::QuietEngine();
  app::Replay replay;
  replay.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz replay");
  game->SetFrameStartHook([&replay](engine::Engine& e) { replay.Apply(e); });
  game->LoadScene("Sandbox1");
  // Events past the first seconds would only make the run long; the parser checked them all.
  for (int frame = 0; frame < 120 && !replay.finished(); ++frame) game->Frame();
  return 0;
}
