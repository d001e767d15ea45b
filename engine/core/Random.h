#pragma once
// The one random source of the game; seeded so that a headless run repeats exactly.
#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  float value();                         // [0, 1]
  float Range(float min, float max);     // [min, max]
  int Range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty
  glm::vec3 insideUnitSphere();
  glm::vec2 insideUnitCircle();

 private:
  std::mt19937 gen_;
};

}  // namespace engine
