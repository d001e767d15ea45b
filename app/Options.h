#pragma once
// Command-line options of the program.
#include <optional>
#include <string>

namespace app {

struct Options {
  std::string scene;  // empty: the first scene
  bool headless = false;
  int frames = -1;         // -1: until the player quits (headless: 600)
  std::string screenshot;  // PNG written when the run ends
  std::string dataDir;     // store and logs; empty: the platform's per-user folder
  std::string input;       // replay of timed touch events
  std::string report;      // JSON written when the run ends
  std::uint32_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // headless frame time
  int width = 960, height = 540;
  bool help = false;
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();
// Checks the files and folders the options name before the run starts: a folder where a file
// belongs, a file that cannot be read, an output in a folder that is missing or read-only.
bool CheckOptionFiles(const Options& options, std::string& error);

}  // namespace app
