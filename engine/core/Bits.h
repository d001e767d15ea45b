#pragma once
// A value's bits as another type of the same size, for comparing floats bit for bit (so -0
// and +0 differ and a NaN never matches). The browser's standard library has no std::bit_cast.
#include <cstring>
#include <type_traits>

namespace engine {

template <class To, class From>
To BitsOf(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>, "plain values");
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

// Whether two plain values hold the same bits (floats: -0 is not +0, a NaN equals its copy).
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>, "plain values (of floats, without padding)");
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
