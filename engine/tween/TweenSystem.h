#pragma once
// Running tweens. (Placeholder until the tween module lands.)
namespace engine {

class TweenSystem {
 public:
  void Update(float scaledSeconds);
  void Clear();
};

}  // namespace engine
