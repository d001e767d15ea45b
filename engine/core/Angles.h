#pragma once
// Angles of the 2D game: degrees, counter-clockwise, about z.
#include <cmath>

#include <glm/vec2.hpp>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// A rotation by one angle, its cosine and sine worked out once for many vectors: the same
// values, bit for bit, as Rotate's for each of them.
struct Turn {
  float c, s;
  explicit Turn(float degrees) : c(std::cos(degrees * kDegToRad)), s(std::sin(degrees * kDegToRad)) {}
  glm::vec2 operator()(const glm::vec2& v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
};

inline glm::vec2 Rotate(const glm::vec2& v, float degrees) {
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
