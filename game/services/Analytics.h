#pragma once
// The game's one way to send an analytics event. Events go to the current service (the
// local file stand-in unless another was set) and are also kept, for this run, so that run
// reports and tests can list what was sent.
#include <memory>
#include <string>
#include <vector>

#include "game/services/AnalyticsEvent.h"

namespace game {

class AnalyticsService;

class Analytics {
 public:
  Analytics() = delete;

  static void Send(const std::string& name, std::vector<AnalyticsParam> params = {});

  // Replaces the service; null puts the local stand-in back.
  static void SetService(std::unique_ptr<AnalyticsService> service);
  static AnalyticsService& Service();

  // Every event sent since the program started (or since ClearSent).
  static const std::vector<AnalyticsEvent>& Sent();
  static void ClearSent();
};

}  // namespace game
