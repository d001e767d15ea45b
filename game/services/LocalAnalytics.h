#pragma once
// The analytics service of desktop builds: each event is one JSON line appended to
// analytics.jsonl in the running engine's data folder,
//   {"name":"LevelCompleted","params":{"lvl":3,"mode":"normal","stars":2},"time":"2024-05-01T10:00:00.123Z"}
// with the parameters in the order they were added. No data folder: nothing is written. A
// write that fails is logged once per service and the event is dropped.
#include <string>

#include "game/services/AnalyticsService.h"

namespace game {

class LocalAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  void Record(const AnalyticsEvent& event) override;

  // The line written for an event at a time (ISO 8601, UTC).
  static std::string Line(const AnalyticsEvent& event, const std::string& timestamp);
  static std::string Now();

 private:
  bool reportedFailure_ = false;
};

}  // namespace game
