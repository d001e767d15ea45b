#pragma once
// What is known of each concrete C++ class, by its type_info: an open-addressed table of
// pointer-sized values. Searches by type ask the same question of every component of a
// class (is it a T, and where is the T in it?); the RTTI walk that answers it compares class
// names for every failed cast, so the answer is kept here per class instead.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine::detail {

class TypeTable {
 public:
  // The value kept for `type`, or null when none was kept.
  const std::intptr_t* Find(const std::type_info* type) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Slot(type);; i = (i + 1) & (slots_.size() - 1)) {
      const Entry& e = slots_[i];
      if (e.type == type) return &e.value;
      if (!e.type) return nullptr;
    }
  }
  void Add(const std::type_info* type, std::intptr_t value);

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    std::intptr_t value = 0;
  };
  size_t Slot(const std::type_info* type) const {
    // type_info objects are at least pointer-aligned: the low bits carry nothing.
    return size_t((std::uintptr_t(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
  }
  std::vector<Entry> slots_;
  size_t used_ = 0;
};

// dynamic_cast<T*>(c) for a component, through a table per T of the classes seen: a class
// is a T or not, with the T at the same offset, for every object of it (no component class
// inherits Component twice or virtually).
template <class T, class C>
T* CastComponent(C* c) {
  if (!c) return nullptr;
  static TypeTable table;
  constexpr std::intptr_t kNotA = INTPTR_MIN;
  const std::type_info* type = &typeid(*c);
  if (const std::intptr_t* offset = table.Find(type))
    return *offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + *offset);
  T* t = dynamic_cast<T*>(c);
  table.Add(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA);
  return t;
}

}  // namespace engine::detail
