#pragma once
// One call a button makes when clicked, authored as
//   {"target": "Canvas/Menu", "component": "MenuController", "operation": "Open", "argument": 2}
// target: an object path of the same file; component: the registered type to call (left
// out: the first component of the target with that operation); argument: null, a flag, a
// number, a text or {"object": "path"}. "component": "GameObject" with "operation":
// "SetActive" and a flag shows or hides the target object itself.
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/OpArg.h"

namespace engine {

class GameObject;

struct ClickBinding {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  OpArg argument;

  // Makes the call; a missing target, component or operation is one log line naming `context`.
  bool Invoke(const std::string& context) const;
};

template <>
struct FieldCodec<ClickBinding> {
  static bool Read(const nlohmann::json& j, ClickBinding& out, LoadContext& ctx);
  static void Copy(ClickBinding& dst, const ClickBinding& src, CloneContext& ctx);
};

}  // namespace engine
