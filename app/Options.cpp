/*
 * Turns the command line into an Options value and checks the paths it names before a run starts.
 * ParseOptions comes first and looks only at the text of the arguments; CheckOptionFiles then
 * takes its result and asks the file system. Both stop at the first problem and leave one message
 * in `error`, which the caller prints. The `return error = ..., false` form sets that message and
 * returns the value after the comma.
 */
#include "app/Options.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace app {

namespace {
// long long: a seed up to 2^32 - 1 must fit where long has 32 bits (the browser build).
bool ParseInt(const char* s, long long min, long long max, long long& out) {
  // strtoll stops at the first character it cannot use, so the whole text must be consumed: "12x"
  // leaves end at 'x' and fails, and "" leaves end at s. A number too large for long long comes
  // back as the type's limit, which the callers' ranges reject.
  char* end = nullptr;
  out = std::strtoll(s, &end, 10);
  return end && *end == '\0' && end != s && out >= min && out <= max;
}
// Same rules as ParseInt. "nan" is refused too, since both range comparisons are false for it.
// `out` is overwritten even on failure.
bool ParseFloat(const char* s, float min, float max, float& out) {
  char* end = nullptr;
  out = std::strtof(s, &end);
  return end && *end == '\0' && end != s && out >= min && out <= max;
}
namespace fs = std::filesystem;

// A file the run will write: not a folder, in a folder that exists and may be written.
bool CheckOutput(const char* flag, const std::string& path, std::string& error) {
  // The error_code overloads report trouble through ec instead of throwing, so a path that cannot
  // be examined counts as not matching the test.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return error = std::string(flag) + " " + path + ": is a folder, not a file", false;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
    return error = std::string(flag) + " " + path + ": is not a plain file", false;
  // A bare name such as "shot.png" has an empty parent path, which means the current folder.
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec))
    return error = std::string(flag) + " " + path + ": no folder " + folder.string(), false;
  if (::access(folder.c_str(), W_OK) != 0)
    return error = std::string(flag) + " " + path + ": cannot write in " + folder.string(), false;
  return true;
}

}  // namespace

// Options left empty are skipped. A data folder that does not exist yet passes; only an existing
// path that is not a folder is refused.
bool CheckOptionFiles(const Options& o, std::string& error) {
  std::error_code ec;
  if (!o.input.empty()) {
    if (fs::is_directory(o.input, ec)) return error = "--input " + o.input + ": is a folder, not a replay file", false;
    if (!fs::is_regular_file(o.input, ec)) return error = "--input " + o.input + ": no such file", false;
    if (!std::ifstream(o.input)) return error = "--input " + o.input + ": cannot be read", false;
  }
  if (!o.screenshot.empty() && !CheckOutput("--screenshot", o.screenshot, error)) return false;
  if (!o.report.empty() && !CheckOutput("--report", o.report, error)) return false;
  if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
    return error = "--data-dir " + o.dataDir + ": is a file, not a folder", false;
  return true;
}

const char* Usage() {
  return "usage: blastlab [--scene NAME] [--headless] [--frames N] [--screenshot FILE.png]\n"
         "                [--data-dir DIR] [--input FILE] [--report FILE] [--seed N]\n"
         "                [--frame-time SECONDS] [--size WxH]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  // Starts at 1 because argv[0] is the program's name. A repeated flag overwrites the earlier
  // value, and --help does not end the loop, so a bad argument after it is still an error.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the flag's value and advances i, so the loop does not read it
    // again as a flag. It is taken as it stands, even if it begins with "--".
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      const char* v = value("--scene");
      if (!v) return std::nullopt;
      // An empty scene name already means the first scene, so it is not accepted as an explicit
      // choice.
      if (*v == '\0') return error = "--scene needs the name of a scene", std::nullopt;
      o.scene = v;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v) return std::nullopt;
      // The lower bound keeps the -1 default, which means no limit was given, from being typed in;
      // the upper one keeps the cast to int lossless. 0 is allowed and runs no frames.
      if (!ParseInt(v, 0, 100000000, n)) return error = "--frames takes a number of frames", std::nullopt;
      o.frames = int(n);
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--input") {
      const char* v = value("--input");
      if (!v) return std::nullopt;
      o.input = v;
    } else if (a == "--report") {
      const char* v = value("--report");
      if (!v) return std::nullopt;
      o.report = v;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!v) return std::nullopt;
      if (!ParseInt(v, 0, 4294967295LL, n)) return error = "--seed takes a whole number", std::nullopt;
      o.seed = std::uint32_t(n);
    } else if (a == "--frame-time") {
      const char* v = value("--frame-time");
      if (!v) return std::nullopt;
      if (!ParseFloat(v, 0.001f, 0.5f, o.frameTime))
        return error = "--frame-time takes seconds (0.001 to 0.5)", std::nullopt;
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      // Both numbers must be read: "1280x720" gives 2 conversions, while "1280" gives 1 and is
      // refused. Each side may be 64 to 8192 inclusive.
      if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 || o.width > 8192 ||
          o.height > 8192)
        return error = "--size takes WIDTHxHEIGHT", std::nullopt;
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
