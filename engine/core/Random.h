#pragma once
// A random source of the game (the engine keeps one for play and one for effects); seeded so
// that a headless run repeats exactly.
// The generator is the standard 32-bit Mersenne twister (the same outputs as std::mt19937 for
// the same seed), made a block at a time: its state is turned and tempered 624 words at once,
// in loops the compiler can vectorise, so a draw is one read. Particles draw several numbers
// each, so the draws are inline.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 12345) { Seed(seed); }
  void Seed(std::uint32_t seed);
  // The next raw 32-bit output.
  std::uint32_t Next() {
    if (next_ == kWords) Refill();
    return out_[next_++];
  }
  // Draws are built from raw 32-bit outputs rather than std distributions, whose results
  // differ between standard libraries; replays must match everywhere. [0, 1]: the output over
  // 2^32 - 1, as a product (the same float as the quotient for every one of the 2^32 outputs,
  // checked one by one; a division takes several times as long).
  float value() { return float(double(Next()) * (1.0 / 4294967295.0)); }
  float Range(float min, float max) { return min + (max - min) * value(); }  // [min, max]
  // [min, maxExclusive); min when the range is empty (which draws nothing).
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // At most 2^32 - 1, so the remainder is taken in 32 bits (a shorter division).
    const auto span = std::uint32_t(std::int64_t(maxExclusive) - min);
    return int(std::int64_t(min) + std::int64_t(Next() % span));
  }
  // The seed of the effects' stream for a game seeded with `seed`: fixed, and not the seed
  // itself, so the two streams never run in step.
  static constexpr std::uint32_t EffectsSeed(std::uint32_t seed) { return seed ^ 0x9e3779b9u; }

  glm::vec3 insideUnitSphere();
  glm::vec2 insideUnitCircle();

  static constexpr int kWords = 624;

 private:
  void Refill();

  std::uint32_t state_[kWords];
  std::uint32_t out_[kWords];  // the tempered outputs of the current block
  int next_ = kWords;
};

}  // namespace engine
