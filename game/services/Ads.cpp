/*
 * Keeps the one ad service in a function-local static, made at first use and never null.
 * SetService destroys the previous service, so references from Service() must not be kept.
 */
#include "game/services/Ads.h"

#include "game/services/LocalAdService.h"

namespace game {

namespace {
std::unique_ptr<AdService>& CurrentAdService() {
  static std::unique_ptr<AdService> service = std::make_unique<LocalAdService>();
  return service;
}
}  // namespace

AdService& Ads::Service() { return *CurrentAdService(); }

void Ads::SetService(std::unique_ptr<AdService> service) {
  CurrentAdService() = service ? std::move(service) : std::make_unique<LocalAdService>();
}

}  // namespace game
