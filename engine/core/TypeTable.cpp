#include "engine/core/TypeTable.h"

namespace engine::detail {

void TypeTable::Add(const std::type_info* type, std::intptr_t value) {
  // Kept at most half full, so a search ends at an empty slot soon.
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
    used_ = 0;
    for (const Entry& e : old)
      if (e.type) Add(e.type, e.value);
  }
  size_t i = Slot(type);
  while (slots_[i].type && slots_[i].type != type) i = (i + 1) & (slots_.size() - 1);
  if (!slots_[i].type) ++used_;
  slots_[i] = {type, value};
}

}  // namespace engine::detail
