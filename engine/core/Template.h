#pragma once
// A field naming an object to copy: a template by resource path ("Levels/normal/Level 7"),
// authored as a string, or an object of the same file, authored as {"object": "A/B"}.
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct Template {
  std::string path;  // resource path, empty for an in-file object
  Ref<GameObject> original;

  GameObject* get() const { return original.get(); }
  explicit operator bool() const { return original.get() != nullptr; }
};

template <>
struct FieldCodec<Template> {
  static bool Read(const nlohmann::json& j, Template& out, LoadContext& ctx);
  static void Copy(Template& dst, const Template& src, CloneContext& ctx);
};

}  // namespace engine
