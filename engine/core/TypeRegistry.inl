#pragma once
#include <stdexcept>
#include <type_traits>

namespace engine::detail {

template <class A>
bool ArgAs(const OpArg& arg, A& out) {
  if constexpr (std::is_same_v<A, bool>) {
    if (auto* v = std::get_if<bool>(&arg)) return out = *v, true;
    if (auto* v = std::get_if<int>(&arg)) return out = *v != 0, true;
  } else if constexpr (std::is_integral_v<A>) {
    if (auto* v = std::get_if<int>(&arg)) return out = A(*v), true;
    if (auto* v = std::get_if<float>(&arg)) return out = A(*v), true;
    if (auto* v = std::get_if<bool>(&arg)) return out = A(*v), true;
  } else if constexpr (std::is_floating_point_v<A>) {
    if (auto* v = std::get_if<float>(&arg)) return out = A(*v), true;
    if (auto* v = std::get_if<int>(&arg)) return out = A(*v), true;
  } else if constexpr (std::is_same_v<A, std::string>) {
    if (auto* v = std::get_if<std::string>(&arg)) return out = *v, true;
  } else if constexpr (std::is_pointer_v<A>) {
    if (auto* v = std::get_if<Ref<GameObject>>(&arg)) {
      if constexpr (std::is_same_v<A, GameObject*>) {
        return out = v->get(), true;
      } else {
        GameObject* g = v->get();
        out = g ? g->template GetComponent<std::remove_pointer_t<A>>() : nullptr;
        return true;
      }
    }
    if (std::holds_alternative<std::monostate>(arg)) return out = nullptr, true;
  }
  return false;
}

}  // namespace engine::detail
