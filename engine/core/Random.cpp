#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908b0dfu, kUpper = 0x80000000u, kLower = 0x7fffffffu;

inline std::uint32_t Twist(std::uint32_t here, std::uint32_t after, std::uint32_t far) {
  const std::uint32_t y = (here & kUpper) | (after & kLower);
  return far ^ (y >> 1) ^ ((after & 1u) * kMatrix);
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  state_[0] = seed;
  for (int i = 1; i < kWords; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + std::uint32_t(i);
  next_ = kWords;
}

void Random::Refill() {
  // The twist of the whole state, in three stretches so that no loop reads a word it writes
  // out of order (the first reads words not yet turned, the second words already turned).
  constexpr int kSplit = kWords - kShift;
  for (int i = 0; i < kSplit; ++i) state_[i] = Twist(state_[i], state_[i + 1], state_[i + kShift]);
  for (int i = kSplit; i < kWords - 1; ++i) state_[i] = Twist(state_[i], state_[i + 1], state_[i - kSplit]);
  state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
  for (int i = 0; i < kWords; ++i) {
    std::uint32_t y = state_[i];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    out_[i] = y;
  }
  next_ = 0;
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
