#pragma once
// How a button answers a finger: it shrinks a little while pressed, springs back when let go,
// and a click plays the button sound when the player's sound effects are on.
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class ModelData;

class PressFeedback : public engine::Behaviour {
 public:
  float pressedScale = 0.9f;
  // How fast the scale follows the finger, per second.
  float speed = 22;
  bool clickSound = true;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The click's sound and a short squeeze, for taps too quick to show the press.
  void Clicked();
  float shownScale() const { return scale_; }

 private:
  engine::Ref<engine::Button> button_;
  engine::Ref<ModelData> model_;
  float scale_ = 1;
  float rest_ = 1;  // the authored scale the press works around
  bool restKnown_ = false;
};

}  // namespace game
