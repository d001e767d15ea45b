#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// The draws as they were built on std::mt19937: seeded replays and level solutions recorded
// with them must keep playing the same.
struct Reference {
  std::mt19937 gen;
  explicit Reference(std::uint32_t seed) : gen(seed) {}
  float value() { return float(double(gen()) / 4294967295.0); }
  float Range(float min, float max) { return min + (max - min) * value(); }
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
    return int(std::int64_t(min) + std::int64_t(gen() % span));
  }
};

// Mixed kinds of draws across several blocks of the generator, for a few seeds and after a
// reseed in the middle of a block.
TEST(RandomTest, DrawsAreTheStandardTwistersToTheBit) {
  for (std::uint32_t seed : {0u, 1u, 7u, 12345u, 4294967295u}) {
    Random random(seed);
    Reference reference(seed);
    for (int i = 0; i < 5000; ++i) {
      switch (i % 5) {
        case 0: ASSERT_EQ(random.value(), reference.value()) << seed << " draw " << i; break;
        case 1: ASSERT_EQ(random.Range(-3.5f, 9.0f), reference.Range(-3.5f, 9.0f)) << seed << " draw " << i; break;
        case 2: ASSERT_EQ(random.Range(-7, 1000), reference.Range(-7, 1000)) << seed << " draw " << i; break;
        case 3: ASSERT_EQ(random.Range(5, 5), reference.Range(5, 5)) << seed << " draw " << i; break;  // draws nothing
        default: ASSERT_EQ(random.Range(-2147483647 - 1, 2147483647), reference.Range(-2147483647 - 1, 2147483647));
      }
    }
    random.Seed(seed + 1);
    reference.gen.seed(seed + 1);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(random.value(), reference.value()) << seed << " reseeded, draw " << i;
  }
  // The standard fixes the default-seeded twister's 10000th output.
  Random standard(5489u);
  for (int i = 0; i < 9999; ++i) standard.Next();
  EXPECT_EQ(standard.Next(), 4123659995u);
}

}  // namespace
}  // namespace engine
