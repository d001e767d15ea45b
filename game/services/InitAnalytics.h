#pragma once
// Counts the starts of the game and sends the first-start event once per installation.
// Placed in a scene the game creates once per start.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class InitAnalytics : public engine::Behaviour {
 public:
  std::string totalSessionsKey;

  InitAnalytics();
  void Awake() override;
};

}  // namespace game
