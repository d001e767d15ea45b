#include "engine/core/Random.h"

#include <cmath>

namespace engine {

// Draws are built from raw 32-bit outputs rather than std distributions, whose results
// differ between standard libraries; replays must match everywhere.
float Random::value() { return float(double(gen_()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
  return int(std::int64_t(min) + std::int64_t(gen_() % span));
}

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    const glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace engine
