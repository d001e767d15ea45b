#pragma once
// A key of the persistent store with its value type and the fallback its readers pass.
// Every read and write of the game goes through one of these (see StoreKeys.h).
#include <string>

namespace game {

namespace detail {
int StoreRead(const std::string& key, int fallback);
float StoreRead(const std::string& key, float fallback);
std::string StoreRead(const std::string& key, const std::string& fallback);
void StoreWrite(const std::string& key, int value);
void StoreWrite(const std::string& key, float value);
void StoreWrite(const std::string& key, const std::string& value);
bool StoreHas(const std::string& key);
}  // namespace detail

template <class V>
struct StoreKey {
  std::string name;
  V fallback{};

  V Read() const { return detail::StoreRead(name, fallback); }
  // For the few readers that pass another fallback than the catalogue's.
  V ReadOr(const V& other) const { return detail::StoreRead(name, other); }
  void Write(const V& value) const { detail::StoreWrite(name, value); }
  // Whether the key has an entry at all, whatever its value.
  bool Exists() const { return detail::StoreHas(name); }
};

using IntKey = StoreKey<int>;
using FloatKey = StoreKey<float>;
using TextKey = StoreKey<std::string>;

}  // namespace game
