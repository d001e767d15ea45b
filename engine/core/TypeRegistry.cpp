/*
 * Keeps one entry per registered component type, found by name or by C++ type, and answers for its
 * fields, operations and ancestry. Registration stores just the names, types and function
 * pointers; the description that lists fields and operations waits until a lookup needs it.
 * Lookups climb from a type to its base through the registry, so the climb ends at the first base
 * that has no entry. CallOperation builds on this to run an operation on a component by name.
 */
#include "engine/core/TypeRegistry.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
  // Built on the first call, so the static registrations of other .cpp files may run in any order.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  auto stored = std::make_unique<TypeInfo>(std::move(info));
  const bool nameTaken = byName_.count(stored->name) > 0;
  if (nameTaken || byType_.count(stored->type) > 0) {
    errors_.push_back(
        "type registry: " +
        std::string(nameTaken ? "the name '" + stored->name + "'" : "the type of '" + stored->name + "'") +
        " is registered twice; the first registration is kept");
    rejected_.push_back(std::move(stored));
    return *rejected_.back();
  }
  TypeInfo& ref = *stored;
  // The entry lives on the heap, so this pointer stays good when its owner moves into the other
  // map on the next line.
  byType_[ref.type] = &ref;
  byName_[ref.name] = std::move(stored);
  return ref;
}

void detail::AddType(const char* name, std::type_index type, std::type_index base,
                     std::unique_ptr<Component> (*create)(), void (*describe)(TypeInfo&)) {
  TypeInfo info;
  info.name = name;
  info.type = type;
  info.base = base;
  if (create) info.create = create;
  info.describe = describe;
  TypeRegistry::Get().Add(std::move(info));
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

void TypeInfo::Describe() const {
  if (!describe) return;
  // The description adds to this entry; it is taken out first so it runs only once.
  auto run = std::move(describe);
  // A moved-from std::function may still hold something, hence the explicit null. It is cleared
  // before the run, so a Describe reached from inside the description returns at once.
  describe = nullptr;
  TypeInfo& self = const_cast<TypeInfo&>(*this);  // entries live in the registry, never const
  run(self);
}

const TypeInfo* TypeInfo::parent() const { return TypeRegistry::Get().Find(base); }

// The nearest type wins: a field of a derived type hides one of the same name in its base.
const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (const TypeInfo* t = this; t; t = t->parent()) {
    t->Describe();
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  }
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& op) const {
  for (const TypeInfo* t = this; t; t = t->parent()) {
    t->Describe();
    for (const auto& o : t->ops)
      if (o.name == op) return &o;
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
  if (allFieldsListed_) return allFields_;
  std::vector<const TypeInfo*> chain;
  // Each ancestor goes in at the front, so Collider2D comes before BoxCollider2D and `isTrigger`
  // is listed before `size`.
  for (const TypeInfo* t = this; t; t = t->parent()) chain.insert(chain.begin(), t);
  // Every description of the chain runs before any address is taken: a field list is
  // complete (and never grows again) once its type is described.
  for (const TypeInfo* t : chain) t->Describe();
  for (const TypeInfo* t : chain)
    for (const auto& f : t->fields) allFields_.push_back(&f);
  // A flag rather than a test for an empty list, so a type without fields is not walked again.
  allFieldsListed_ = true;
  return allFields_;
}

bool CallOperation(Component& target, const std::string& operation, const OpArg& arg, const std::string& context) {
  const TypeInfo* type = target.typeInfo();
  const OpInfo* op = type ? type->FindOp(operation) : nullptr;
  if (!op) {
    LogError(context, ": ", type ? type->name : std::string("unregistered component"), " on '", target.name(),
             "' has no operation '", operation, "'");
    return false;
  }
  Engine::OperationScope scope(Engine::currentOrNull());
  try {
    op->call(target, arg);
  } catch (const std::invalid_argument& e) {
    // Thrown by the builder's wrapper when the argument does not fit; other kinds of exception
    // pass on to the caller.
    LogError(context, ": ", e.what());
    return false;
  }
  return true;
}

}  // namespace engine
