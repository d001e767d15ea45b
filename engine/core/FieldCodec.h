#pragma once
// How a field type is read from authored JSON and copied into a copy of its object. A field
// type is usable in REGISTER_TYPE once FieldCodec<F> exists; engine modules add codecs for
// their asset handles next to the type (sprites, clips, contact filters...).
#include <functional>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
class Resources;

// State of loading one content file: where we are (for error lines) and the references to
// resolve once every object of the file exists.
class LoadContext {
 public:
  LoadContext(std::string file, Resources& resources) : file_(std::move(file)), resources_(resources) {}

  const std::string& file() const { return file_; }
  Resources& resources() { return resources_; }
  std::string path() const;  // JSON pointer of the value being read
  void Push(const std::string& key) { path_.push_back(key); }
  void Push(size_t index) { path_.push_back(std::to_string(index)); }
  void Pop() { path_.pop_back(); }
  // For a reader that stops part way: back to the place it started from.
  size_t Depth() const { return path_.size(); }
  void Unwind(size_t depth) { path_.resize(depth); }

  // One log line naming the file and JSON path; marks the load as having errors.
  void Error(const std::string& message);
  int errors() const { return errors_; }

  // Resolves an object path ("Canvas/Panel") once the whole file is built.
  void DeferObject(const std::string& objectPath, std::function<bool(GameObject*)> assign);
  void ResolveDeferred(const std::function<GameObject*(const std::string&)>& find);

 private:
  struct Deferred {
    std::string objectPath;
    std::string jsonPath;
    std::function<bool(GameObject*)> assign;
  };
  std::string file_;
  Resources& resources_;
  std::vector<std::string> path_;
  std::vector<Deferred> deferred_;
  int errors_ = 0;
};

// Maps objects of the original tree to their copies, so references inside a copy point at
// the copy; references to objects outside the copied tree stay as they are.
class CloneContext {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  template <class T>
  T* Map(T* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::map<const Object*, Object*> map_;
};

// A JSON number narrowed to a float or an integer type, or nothing when it is not such a
// number or does not fit: narrowing an out-of-range value would be undefined behaviour.
std::optional<float> JsonFloat(const nlohmann::json& j);
template <class T>
std::optional<T> JsonInteger(const nlohmann::json& j) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  using Limits = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<std::int64_t>();
  if constexpr (std::is_unsigned_v<T>) {
    if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
  } else {
    if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max())) return std::nullopt;
  }
  return static_cast<T>(v);
}

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct PlainCopy {
  static void Copy(T& dst, const T& src, CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static bool Read(const nlohmann::json& j, bool& out, LoadContext& ctx);
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
  static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    const std::optional<T> v = JsonInteger<T>(j);
    if (!v) {
      ctx.Error(j.is_number_integer() ? "integer " + j.dump() + " is out of range (" +
                                            std::to_string(std::numeric_limits<T>::min()) + " to " +
                                            std::to_string(std::numeric_limits<T>::max()) + ")"
                                      : std::string("expected an integer"));
      return false;
    }
    out = *v;
    return true;
  }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
  static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) {
      ctx.Error("expected a number");
      return false;
    }
    if constexpr (std::is_same_v<T, float>) {
      const std::optional<float> v = JsonFloat(j);
      if (!v) {
        ctx.Error("number " + j.dump() + " is out of range for this field");
        return false;
      }
      out = *v;
    } else {
      out = j.get<T>();
    }
    return true;
  }
};
template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};
template <>
struct FieldCodec<glm::vec2> : PlainCopy<glm::vec2> {
  static bool Read(const nlohmann::json& j, glm::vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<glm::vec3> : PlainCopy<glm::vec3> {
  static bool Read(const nlohmann::json& j, glm::vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<glm::vec4> : PlainCopy<glm::vec4> {
  static bool Read(const nlohmann::json& j, glm::vec4& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static bool Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

// Enums are authored by name; a type opts in with EnumNames<E>::table.
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static bool Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
    if (j.is_string()) {
      for (const auto& [name, value] : EnumNames<E>::table())
        if (name == j.get<std::string>()) return out = value, true;
    }
    std::string names;
    for (const auto& entry : EnumNames<E>::table()) names += (names.empty() ? "" : ", ") + entry.first;
    ctx.Error("expected one of: " + names);
    return false;
  }
};

// References to objects of the same file, by path.
bool ReadObjectPath(const nlohmann::json& j, std::string& out, LoadContext& ctx);
GameObject* ComponentOwner(Component* c);

template <>
struct FieldCodec<Ref<GameObject>> {
  static bool Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx) {
    std::string path;
    if (!ReadObjectPath(j, path, ctx)) return false;
    if (path.empty()) return out = nullptr, true;
    ctx.DeferObject(path, [&out](GameObject* g) { return out = g, true; });
    return true;
  }
  static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, CloneContext& ctx) {
    dst = ctx.Map(src.get());
  }
};

// A reference to a component: the path of its object; the first component of the type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx);
  static void Copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) { dst = ctx.Map(src.get()); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected an array");
      return false;
    }
    out.clear();
    out.resize(j.size());  // sized first: deferred references keep element addresses
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(i);
      ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
      ctx.Pop();
    }
    return ok;
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, CloneContext& ctx) {
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], ctx);
  }
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
bool engine::FieldCodec<engine::Ref<T>, std::enable_if_t<!std::is_same_v<T, engine::GameObject>>>::Read(
    const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
  std::string path;
  if (!ReadObjectPath(j, path, ctx)) return false;
  if (path.empty()) return out = nullptr, true;
  ctx.DeferObject(path, [&out](GameObject* g) {
    T* c = g->GetComponent<T>();
    out = c;
    return c != nullptr;
  });
  return true;
}
