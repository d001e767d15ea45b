#include "engine/tween/TweenSystem.h"

namespace engine {
void TweenSystem::Update(float) {}
void TweenSystem::Clear() {}
}  // namespace engine
