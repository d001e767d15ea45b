/*
 * Each event goes to two places: an in-memory list and the current service. Both live in
 * function-local statics, so they are constructed on first use, even when another file's static
 * initialiser sends an event.
 */
#include "game/services/Analytics.h"

#include "game/services/LocalAnalytics.h"

namespace game {

namespace {

std::unique_ptr<AnalyticsService>& CurrentService() {
  static std::unique_ptr<AnalyticsService> service = std::make_unique<LocalAnalytics>();
  return service;
}

std::vector<AnalyticsEvent>& SentEvents() {
  static std::vector<AnalyticsEvent> sent;
  return sent;
}

}  // namespace

void Analytics::Send(const std::string& name, std::vector<AnalyticsParam> params) {
  AnalyticsEvent event{name, std::move(params)};
  // Kept for run reports; a long session keeps only the latest ones.
  constexpr size_t kKept = 1000;
  auto& sent = SentEvents();
  // At 1000 entries the oldest 500 go in one erase, leaving 501 after the push, so the shifting is
  // paid once per 500 sends.
  if (sent.size() >= kKept) sent.erase(sent.begin(), sent.begin() + kKept / 2);
  sent.push_back(event);
  Service().Record(event);
}

void Analytics::SetService(std::unique_ptr<AnalyticsService> service) {
  CurrentService() = service ? std::move(service) : std::make_unique<LocalAnalytics>();
}

AnalyticsService& Analytics::Service() { return *CurrentService(); }

const std::vector<AnalyticsEvent>& Analytics::Sent() { return SentEvents(); }

void Analytics::ClearSent() { SentEvents().clear(); }

}  // namespace game
