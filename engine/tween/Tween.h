#pragma once
// One running tween: a value going from a start to an end over seconds, shaped by an ease.
// Configured by chaining right after it is started:
//   tweens.Value(go, 0, 1, 0.4f).Ease(EaseType::EaseOutBack).OnUpdate(f).OnComplete(g);
// The reference is valid until the tween ends; keep its id() to cancel it later.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween {
 public:
  using Id = std::uint64_t;

  // Called every update with the current value (value tweens, fades: the value; moves and
  // scales: the eased progress 0..1).
  Tween& OnUpdate(std::function<void(float)> callback);
  // Called once, after the final update; never when the tween is cancelled or its object goes.
  Tween& OnComplete(std::function<void()> callback);
  Tween& Ease(EaseType ease);
  // Seconds to wait before starting; a move or fade reads its start value when the wait ends.
  Tween& Delay(float seconds);
  // Counts real seconds instead of scaled ones (menus shown while the game is paused).
  Tween& Unscaled(bool unscaled = true);

  Id id() const { return id_; }
  operator Id() const { return id_; }  // NOLINT: `Tween::Id id = tweens.Value(...)` reads naturally

 private:
  friend class TweenSystem;
  bool Alive() const;

  Id id_ = 0;
  Ref<GameObject> owner_;
  Ref<Component> target_;  // the component a move or fade writes, when it is one
  bool hasTarget_ = false;
  float from_ = 0, to_ = 1;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  EaseType ease_ = EaseType::Linear;
  bool unscaled_ = false;
  bool started_ = false;
  bool done_ = false;
  std::function<void()> start_;       // reads the start value of a move or fade
  std::function<void(float)> apply_;  // writes the value to its target
  std::function<void(float)> onUpdate_;
  std::function<void()> onComplete_;
};

}  // namespace engine
