#pragma once
// The game's one ad service: the local stand-in unless another was set (tests set fakes).
#include <memory>

namespace game {

class AdService;

class Ads {
 public:
  Ads() = delete;
  static AdService& Service();
  // Replaces the service; null puts a fresh local stand-in back.
  static void SetService(std::unique_ptr<AdService> service);
};

}  // namespace game
