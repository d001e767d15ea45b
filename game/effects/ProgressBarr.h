#pragma once
// Sweeps the "_Cutoff" of its sprite's material in a ten-second sawtooth since the scene
// loaded: a bar that fills and starts again.
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ProgressBarr : public engine::Behaviour {
 public:
  // Cutoff for a number of seconds since the scene loaded: (t mod 10) / 10.1.
  static float CutoffAt(double secondsSinceLoad);

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::SpriteRenderer> sprite_;
  engine::Ref<engine::Image> image_;
};

}  // namespace game
