#include "game/services/Ads.h"

#include "game/services/LocalAdService.h"

namespace game {

namespace {
std::unique_ptr<AdService>& CurrentService() {
  static std::unique_ptr<AdService> service = std::make_unique<LocalAdService>();
  return service;
}
}  // namespace

AdService& Ads::Service() { return *CurrentService(); }

void Ads::SetService(std::unique_ptr<AdService> service) {
  CurrentService() = service ? std::move(service) : std::make_unique<LocalAdService>();
}

}  // namespace game
