#include "engine/core/Random.h"

#include <cstring>

namespace engine {

namespace {

constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908b0dfu, kUpper = 0x80000000u, kLower = 0x7fffffffu;

inline std::uint32_t Twist(std::uint32_t here, std::uint32_t after, std::uint32_t far) {
  const std::uint32_t y = (here & kUpper) | (after & kLower);
  return far ^ (y >> 1) ^ ((0u - (after & 1u)) & kMatrix);
}

// Four words at once (the compiler's vector types, on every target it builds for): the same
// operations lane by lane.
using Words = std::uint32_t __attribute__((vector_size(16)));

inline Words Load(const std::uint32_t* at) {
  Words w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

template <class W>
inline W Temper(W y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  return y ^ (y >> 18);
}

// Turns words [from, to) (a multiple of four long) whose far word is `offset` further on, and
// writes their tempered outputs.
inline void TwistFour(std::uint32_t* state, std::uint32_t* out, int from, int to, int offset) {
  for (int i = from; i < to; i += 4) {
    const Words here = Load(state + i), after = Load(state + i + 1), far = Load(state + i + offset);
    const Words y = (here & kUpper) | (after & kLower);
    const Words turned = far ^ (y >> 1) ^ ((0u - (after & 1u)) & kMatrix);
    std::memcpy(state + i, &turned, sizeof turned);
    const Words tempered = Temper(turned);
    std::memcpy(out + i, &tempered, sizeof tempered);
  }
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
  // A block of four reads its words before it writes them, and the second stretch reads words
  // turned at least 227 words before, so four at a time gives the same words as one by one.
  constexpr int kSplit = kWords - kShift;      // 227
  constexpr int kFirstFours = kSplit / 4 * 4;  // 224
  TwistFour(state_, out_, 0, kFirstFours, kShift);
  for (int i = kFirstFours; i < kSplit; ++i) {
    state_[i] = Twist(state_[i], state_[i + 1], state_[i + kShift]);
    out_[i] = Temper(state_[i]);
  }
  static_assert((kWords - 1 - kSplit) % 4 == 0);
  TwistFour(state_, out_, kSplit, kWords - 1, -kSplit);
  state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
  out_[kWords - 1] = Temper(state_[kWords - 1]);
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
