#pragma once
// The goat's cry: starts while its body flies fast, never cut short, silent once the goat
// has left the play area (StopSound).
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

class DictionaryFX;

class GoatFx : public engine::Behaviour {
 public:
  // Faster than this (world units per second) the goat cries.
  static constexpr float kCrySpeed = 4.0f;

  std::shared_ptr<const DictionaryFX> fx;
  engine::Ref<engine::AudioSource> thisAudio;
  bool isEnable = true;

  void Start() override;
  void FixedUpdate() override;

  void StopSound();
  // Lowers the cry's volume step by step; not started by the game itself.
  engine::Routine FadeSound();
};

}  // namespace game
