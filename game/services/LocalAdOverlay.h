#pragma once
// The full-screen ad of the local ad service: a countdown to the reward, a close button
// that works from the start, and an end card once the ad has played to its end. Closing
// before the end reports skipped, after it finished; an overlay that goes away with its
// scene before it was closed reports skipped. Its clock is real time: slow motion and the
// tutorial's frozen time do not slow an ad.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/AdService.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LocalAdOverlay : public engine::Behaviour {
 public:
  // Authored.
  engine::Ref<engine::Text> countdown;        // "Reward in 5"
  engine::Ref<engine::Image> progress;        // a filled bar of the time played
  engine::Ref<engine::GameObject> endCard;    // shown once the ad has played to its end
  engine::Ref<engine::GameObject> testBadge;  // shown for test ads
  std::string countdownKey = "adRewardIn";    // translation with "{n}" for the seconds left

  // Starts the ad; `onResult` is called once when it is closed (or goes away).
  void Play(float seconds, bool testMode, AdService::ResultCallback onResult);
  // The close button.
  void Close();

  float remaining() const { return remaining_; }
  bool ended() const { return remaining_ <= 0; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Report(AdResult r);
  void ShowCountdown();

  AdService::ResultCallback onResult_;
  float length_ = 0;
  float remaining_ = 0;
  int shownSeconds_ = -1;
  std::string countdownFormat_;
};

}  // namespace game
