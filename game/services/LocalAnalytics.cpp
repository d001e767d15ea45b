/*
 * Appends events to a log file, opening it anew for each one. Record finds the data folder, takes
 * the time from Now, formats the text with Line and writes it.
 */
#include "game/services/LocalAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

std::string LocalAnalytics::Line(const AnalyticsEvent& event, const std::string& timestamp) {
  // ordered_json keeps insertion order, where plain json would sort the keys. A repeated parameter
  // name keeps its first position and takes the last value.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParam& p : event.params) {
    if (const int* i = std::get_if<int>(&p.value)) params[p.name] = *i;
    else params[p.name] = std::get<std::string>(p.value);
  }
  nlohmann::ordered_json line;
  line["name"] = event.name;
  line["params"] = params;
  line["time"] = timestamp;
  // Texts come from the store; a broken UTF-8 byte must not make the line unwritable.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string LocalAnalytics::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  // The part within the current second: 5123 milliseconds since the epoch give 123, printed as
  // .123.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms));
  return buf;
}

void LocalAnalytics::Record(const AnalyticsEvent& event) {
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e || e->config().dataDir.empty()) return;
  const std::string file = (std::filesystem::path(e->config().dataDir) / kFileName).string();
  std::ofstream out(file, std::ios::app);
  if (out) out << Line(event, Now()) << '\n';
  // Flushed before the test because a buffered write can still fail; otherwise the error would
  // surface only when the stream is destroyed, where nobody sees it.
  out.flush();
  if (out) return;
  if (!reportedFailure_) {
    reportedFailure_ = true;
    engine::LogWarning("analytics: cannot append to ", file, "; events are dropped");
  }
}

}  // namespace game
