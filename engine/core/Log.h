#pragma once
// The engine's log: leveled lines to stderr and to a file in the data folder. Tests capture
// the lines to assert on what the game reported.
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Logger {
 public:
  void Write(LogLevel level, std::string_view text);
  // Opens (appends to) the log file; an empty path closes it.
  void SetFile(const std::string& path);
  void SetEchoToStderr(bool echo) { echo_ = echo; }
  void SetMinimumLevel(LogLevel level) { minimum_ = level; }

  // Every line written is also kept here until cleared.
  const std::vector<LogLine>& Lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }
  // Number of kept lines containing the text (at the given level or above).
  int Count(std::string_view needle, LogLevel atLeast = LogLevel::Debug) const;

  ~Logger();

 private:
  std::vector<LogLine> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
  LogLevel minimum_ = LogLevel::Debug;
};

Logger& log();

// The text with every byte that is not part of a well-formed UTF-8 character replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

namespace detail {
template <class... A>
std::string Concat(const A&... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}
}  // namespace detail

template <class... A>
void LogDebug(const A&... p) {
  log().Write(LogLevel::Debug, detail::Concat(p...));
}
template <class... A>
void LogInfo(const A&... p) {
  log().Write(LogLevel::Info, detail::Concat(p...));
}
template <class... A>
void LogWarning(const A&... p) {
  log().Write(LogLevel::Warning, detail::Concat(p...));
}
template <class... A>
void LogError(const A&... p) {
  log().Write(LogLevel::Error, detail::Concat(p...));
}

}  // namespace engine
