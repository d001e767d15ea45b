#pragma once
// The ad service of desktop builds. After Initialize it "loads" for a moment of real time,
// then reports "rewardedVideo" ready; Show puts a full-screen overlay (LocalAdOverlay) over
// the scene with a countdown and a close button: closed before the end is skipped, closed
// after it is finished. After each ad the next one loads again. Its settings are
// content/settings/LocalAds.json, and a local-ads.json in the data folder overrides them:
//   {"loadSeconds": 1.5, "adSeconds": 5, "overlay": "Templates/Ads/AdOverlay", "failShows": false}
// With failShows every show fails at once (to try the failure path by hand).
#include <memory>
#include <string>

#include "game/services/AdService.h"

namespace game {

class LocalAdService : public AdService {
 public:
  struct Settings {
    float loadSeconds = 1.5f;
    float adSeconds = 5;
    std::string overlay = "Templates/Ads/AdOverlay";
    bool failShows = false;
  };

  static constexpr const char* kSettingsPath = "settings/LocalAds.json";
  static constexpr const char* kDataFileName = "local-ads.json";

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, ResultCallback onResult) override;

  const Settings& settings() const { return settings_; }
  bool showing() const { return state_->showing; }

 private:
  // Shared with the overlay's callback, which may outlive this service.
  struct State {
    bool initialized = false;
    bool showing = false;
    double readyAt = 0;  // real seconds of the running engine
  };
  void ReadSettings();
  static void StartLoad(State& s, float seconds);

  Settings settings_;
  std::string gameId_;
  bool testMode_ = false;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
