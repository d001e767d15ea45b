#pragma once
// The argument of an operation called by name: from a timed invocation (none) or from an
// authored button binding (a flag, number, text or object).
#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
using OpArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

}  // namespace engine
