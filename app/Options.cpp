#include "app/Options.h"

#include <cstdlib>
#include <cstring>

namespace app {

namespace {
// long long: a seed up to 2^32 - 1 must fit where long has 32 bits (the browser build).
bool ParseInt(const char* s, long long min, long long max, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s, &end, 10);
  return end && *end == '\0' && end != s && out >= min && out <= max;
}
bool ParseFloat(const char* s, float min, float max, float& out) {
  char* end = nullptr;
  out = std::strtof(s, &end);
  return end && *end == '\0' && end != s && out >= min && out <= max;
}
}  // namespace

const char* Usage() {
  return "usage: blastlab [--scene NAME] [--headless] [--frames N] [--screenshot FILE.png]\n"
         "                [--data-dir DIR] [--input FILE] [--report FILE] [--seed N]\n"
         "                [--frame-time SECONDS] [--size WxH]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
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
      o.scene = v;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v) return std::nullopt;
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
      if (!ParseFloat(v, 0.001f, 0.5f, o.frameTime)) return error = "--frame-time takes seconds (0.001 to 0.5)", std::nullopt;
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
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
