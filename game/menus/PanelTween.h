#pragma once
// A panel that opens and closes with a short tween instead of a cut: it grows from a little
// smaller and fades in when shown, and shrinks and fades out before it is hidden. Taps stop
// reaching it as soon as it starts to close. Real time, so a paused game animates too.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace game {

class PanelTween : public engine::Behaviour {
 public:
  float seconds = 0.22f;
  float fromScale = 0.9f;

  void Awake() override;
  void OnEnable() override;

  // Plays the closing tween, then hides the object.
  void Close();
  bool closing() const { return closing_; }

  // Shows or hides a panel: through its PanelTween when it has one, else at once.
  static void Show(engine::GameObject* panel);
  static void Hide(engine::GameObject* panel);

 private:
  void Stop();
  engine::Tween::Id scaleTween_ = 0;
  engine::Tween::Id alphaTween_ = 0;
  bool closing_ = false;
};

}  // namespace game
