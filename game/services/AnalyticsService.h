#pragma once
// Where analytics events go. Sending is fire-and-forget: a service never reports back and
// never lets a failure reach the game.
#include "game/services/AnalyticsEvent.h"

namespace game {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;
};

}  // namespace game
