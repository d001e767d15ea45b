#include "engine/core/Log.h"

namespace engine {

namespace {
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Logger::Write(LogLevel level, std::string_view text) {
  if (level < minimum_) return;
  // Kept for tests and run reports; a long session keeps only the latest lines.
  constexpr size_t kKept = 20000;
  if (lines_.size() >= kKept) lines_.erase(lines_.begin(), lines_.begin() + kKept / 2);
  lines_.push_back({level, std::string(text)});
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    std::fflush(file_);
  }
}

void Logger::SetFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) Write(LogLevel::Warning, "log: cannot open " + path);
}

int Logger::Count(std::string_view needle, LogLevel atLeast) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level >= atLeast && l.text.find(needle) != std::string::npos) ++n;
  return n;
}

Logger::~Logger() {
  if (file_) std::fclose(file_);
}

Logger& log() {
  static Logger instance;
  return instance;
}

}  // namespace engine
