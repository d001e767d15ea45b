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

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = bytes[i];
    size_t len = 0;
    unsigned lowest = 0;
    if (c < 0x80) len = 1;
    else if (c >= 0xC2 && c <= 0xDF) len = 2, lowest = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, lowest = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, lowest = 0x10000;
    bool good = len > 0 && i + len <= n;
    unsigned code = len == 1 ? c : len == 2 ? c & 0x1Fu : len == 3 ? c & 0x0Fu : c & 0x07u;
    for (size_t k = 1; good && k < len; ++k) {
      good = (bytes[i + k] & 0xC0) == 0x80;
      code = (code << 6) | (bytes[i + k] & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not text either.
    if (good && len > 1) good = code >= lowest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (good) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";  // U+FFFD in place of the byte that starts no character
      ++i;
    }
  }
  return out;
}

void Logger::Write(LogLevel level, std::string_view raw) {
  if (level < minimum_) return;
  // Lines quote content and file names; the report and the log file must stay valid text.
  const std::string clean = ValidUtf8(raw);
  const std::string_view text = clean;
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
