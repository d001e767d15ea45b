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
void StoreBeginGroup();
void StoreEndGroup();
}  // namespace detail

// Writes that belong together (a completion's money, result and marks; a purchase's money and
// skin) made while one of these lives reach the store as one: a kill leaves all or none.
class SaveTogether {
 public:
  SaveTogether() { detail::StoreBeginGroup(); }
  ~SaveTogether() { detail::StoreEndGroup(); }
  SaveTogether(const SaveTogether&) = delete;
  SaveTogether& operator=(const SaveTogether&) = delete;
};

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
