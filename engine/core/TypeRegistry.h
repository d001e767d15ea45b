#pragma once
// Reflection: every component type registers its name, base, fields and named operations
// once, in its own .cpp:
//
//   REGISTER_TYPE(PointsCounter, Behaviour) {
//     t.field("manager", &PointsCounter::manager);
//     t.op("Reset", &PointsCounter::Reset);
//   }
//
// The content loader creates components by name and reads their fields from JSON; copies
// of objects copy the same fields; timed invocations and button bindings call operations
// by name, reaching the dynamic type's override (operations are member pointers).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/OpArg.h"

namespace engine {

class Component;

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component& dst, const Component& src, CloneContext&)> copy;
};

struct OpInfo {
  std::string name;
  std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  // Filled by the type's description the first time anything asks for them: a start runs
  // only the descriptions of the types its first scene uses.
  mutable std::vector<FieldInfo> fields;
  mutable std::vector<OpInfo> ops;
  mutable std::function<void(TypeInfo&)> describe;

  // Runs the description once; every reader of `fields` and `ops` calls it first.
  void Describe() const;

  const TypeInfo* parent() const;
  const FieldInfo* FindField(const std::string& field) const;
  const OpInfo* FindOp(const std::string& op) const;
  bool IsA(const TypeInfo& other) const;
  // Every field of this type and its bases, base fields first (listed once: every copy of
  // an object walks it for each component).
  const std::vector<const FieldInfo*>& AllFields() const;

 private:
  mutable std::vector<const FieldInfo*> allFields_;
  mutable bool allFieldsListed_ = false;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // A name or a C++ type registered a second time keeps the first registration; the
  // second is a start-up error, listed by StartupErrors(), and the game does not start.
  TypeInfo& Add(TypeInfo info);
  std::vector<const TypeInfo*> All() const;
  const std::vector<std::string>& StartupErrors() const { return errors_; }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::vector<std::unique_ptr<TypeInfo>> rejected_;  // kept alive for their builders only
  std::vector<std::string> errors_;
  std::map<std::type_index, TypeInfo*> byType_;
};

// Calls a registered operation by name on a component; logs (naming `context`) and returns
// false when the type has no such operation or the argument does not fit.
bool CallOperation(Component& target, const std::string& operation, const OpArg& arg, const std::string& context);

namespace detail {
template <class A>
bool ArgAs(const OpArg& arg, A& out);
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(const std::string& name, F T::*member) {
    info_.fields.push_back({name,
                            [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
                            },
                            [member](Component& dst, const Component& src, CloneContext& ctx) {
                              FieldCodec<F>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member,
                                                  ctx);
                            }});
    return *this;
  }

  // A field the type keeps behind a setter, so that it notices every write (reading content
  // and copying objects included).
  template <class G, class S>
  TypeBuilder& field(const std::string& name, G (T::*get)() const, void (T::*set)(S)) {
    using F = std::decay_t<G>;
    info_.fields.push_back({name,
                            [get, set](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              T& self = static_cast<T&>(c);
                              F value = (self.*get)();
                              const bool ok = FieldCodec<F>::Read(j, value, ctx);
                              (self.*set)(value);
                              return ok;
                            },
                            [get, set](Component& dst, const Component& src, CloneContext& ctx) {
                              F value = (static_cast<T&>(dst).*get)();
                              FieldCodec<F>::Copy(value, (static_cast<const T&>(src).*get)(), ctx);
                              (static_cast<T&>(dst).*set)(value);
                            }});
    return *this;
  }

  // A number with authored bounds: a value outside them is clamped, with a line naming it.
  template <class F>
  TypeBuilder& field(const std::string& name, F T::*member, F min, F max) {
    static_assert(std::is_arithmetic_v<F> && !std::is_same_v<F, bool>);
    info_.fields.push_back({name,
                            [member, min, max](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              F value{};
                              if (!FieldCodec<F>::Read(j, value, ctx)) return false;
                              const bool inside = !(value < min) && !(value > max);
                              if (!inside) {
                                const F clamped = value < min ? min : max;
                                ctx.Error(JsonText(j) + " is outside " + std::to_string(min) + " to " +
                                          std::to_string(max) + "; clamped to " + std::to_string(clamped));
                                value = clamped;
                              }
                              static_cast<T&>(c).*member = value;
                              return inside;
                            },
                            [member](Component& dst, const Component& src, CloneContext&) {
                              static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
                            }});
    return *this;
  }

  template <class R>
  TypeBuilder& op(const std::string& name, R (T::*fn)()) {
    info_.ops.push_back({name, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

  template <class R, class A>
  TypeBuilder& op(const std::string& name, R (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    info_.ops.push_back({name, [fn, name](Component& c, const OpArg& arg) {
                           Arg value{};
                           if (!detail::ArgAs(arg, value)) {
                             throw std::invalid_argument("operation " + name + " takes an argument of another type");
                           }
                           (static_cast<T&>(c).*fn)(value);
                         }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
// Every type's registration is this one call, made out of line: a start runs all of them,
// and in the browser each distinct piece of code a start runs is compiled on its first call.
void AddType(const char* name, std::type_index type, std::type_index base, std::unique_ptr<Component> (*create)(),
             void (*describe)(TypeInfo&));

template <class T>
std::unique_ptr<Component> Create() {
  return std::unique_ptr<Component>(new T());
}

template <class T, void (*Describe)(TypeBuilder<T>&)>
void DescribeWith(TypeInfo& self) {
  TypeBuilder<T> builder(self);
  Describe(builder);
}
}  // namespace detail

template <class T, class Base, void (*Describe)(TypeBuilder<T>&)>
struct AutoRegister {
  explicit AutoRegister(const char* name) {
    std::unique_ptr<Component> (*create)() = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) create = &detail::Create<T>;
    detail::AddType(name, typeid(T), typeid(Base), create, &detail::DescribeWith<T, Describe>);
  }
};

}  // namespace engine

#define REGISTER_TYPE(T, BASE)                                                      \
  static void T##_Describe(::engine::TypeBuilder<T>& t);                            \
  static const ::engine::AutoRegister<T, BASE, &T##_Describe> T##_autoRegister{#T}; \
  static void T##_Describe([[maybe_unused]] ::engine::TypeBuilder<T>& t)

#include "engine/core/TypeRegistry.inl"
