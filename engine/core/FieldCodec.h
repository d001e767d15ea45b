#pragma once
// How a field type is read from authored JSON and copied into a copy of its object. A field
// type is usable in REGISTER_TYPE once FieldCodec<F> exists; engine modules add codecs for
// their asset handles next to the type (sprites, clips, contact filters...). The header
// knows JSON by name only: what reads a value is in a .cpp, so a behaviour's header does
// not bring the whole JSON library into every file that includes it.
#include <functional>
#include <cmath>
#include <limits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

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
  // A copy adds every pair before it maps any reference, so the pairs are sorted once.
  void Add(const Object* original, Object* copy) {
    pairs_.push_back({original, copy});
    sorted_ = false;
  }
  template <class T>
  T* Map(T* original) const {
    Object* copy = Find(original);
    return copy ? static_cast<T*>(copy) : original;
  }

 private:
  Object* Find(const Object* original) const;
  mutable std::vector<std::pair<const Object*, Object*>> pairs_;
  mutable bool sorted_ = true;
};

// A JSON number narrowed to a float or an integer type, or nothing when it is not such a
// number or does not fit: narrowing an out-of-range value would be undefined behaviour.
std::optional<float> JsonFloat(const nlohmann::json& j);
// The integer in j when it lies in [lo, hi], as the bits of a 64-bit unsigned (hi is
// unsigned so that every integer type's range fits).
std::optional<std::uint64_t> JsonIntegerBits(const nlohmann::json& j, std::int64_t lo, std::uint64_t hi);
template <class T>
std::optional<T> JsonInteger(const nlohmann::json& j) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  using Limits = std::numeric_limits<T>;
  const auto bits =
      JsonIntegerBits(j, static_cast<std::int64_t>(Limits::min()), static_cast<std::uint64_t>(Limits::max()));
  if (!bits) return std::nullopt;
  return static_cast<T>(*bits);
}

// The readers behind the codecs below; each writes its own error line.
bool ReadIntegerField(const nlohmann::json& j, std::int64_t lo, std::uint64_t hi, std::uint64_t& bits,
                      LoadContext& ctx);
bool ReadNumberField(const nlohmann::json& j, bool narrowToFloat, double& out, LoadContext& ctx);
std::optional<size_t> ReadNameField(const nlohmann::json& j, const std::vector<std::string>& names, LoadContext& ctx);
bool ReadArraySize(const nlohmann::json& j, size_t& size, LoadContext& ctx);
const nlohmann::json& ArrayElement(const nlohmann::json& j, size_t i);
// The value as authored, for error lines.
std::string JsonText(const nlohmann::json& j);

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
    using Limits = std::numeric_limits<T>;
    std::uint64_t bits = 0;
    if (!ReadIntegerField(j, static_cast<std::int64_t>(Limits::min()), static_cast<std::uint64_t>(Limits::max()), bits,
                          ctx))
      return false;
    out = static_cast<T>(bits);
    return true;
  }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
  static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    double v = 0;
    if (!ReadNumberField(j, std::is_same_v<T, float>, v, ctx)) return false;
    out = static_cast<T>(v);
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
    std::vector<std::string> names;
    for (const auto& entry : EnumNames<E>::table()) names.push_back(entry.first);
    const std::optional<size_t> i = ReadNameField(j, names, ctx);
    if (!i) return false;
    out = EnumNames<E>::table()[*i].second;
    return true;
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
  static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, CloneContext& ctx) { dst = ctx.Map(src.get()); }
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
    size_t size = 0;
    if (!ReadArraySize(j, size, ctx)) return false;
    out.clear();
    out.resize(size);  // sized first: deferred references keep element addresses
    bool ok = true;
    for (size_t i = 0; i < size; ++i) {
      ctx.Push(i);
      ok = FieldCodec<T>::Read(ArrayElement(j, i), out[i], ctx) && ok;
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
