/*
 * Finds components through the type registry and sets their fields from JSON. The searches turn a
 * type name into a TypeInfo and match it with IsOfType; SetAuthoredField looks the field up on the
 * component's own type and lets that field's reader convert the value.
 */
#include "game/play/AuthoredField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {

bool IsOfType(const engine::Component& c, const engine::TypeInfo& type) {
  const engine::TypeInfo* t = c.typeInfo();
  return t && t->IsA(type);
}

// Depth first: an object's own components come before its children, and one child's whole subtree
// before the next child. Components about to be destroyed are skipped.
engine::Component* FindBelow(const engine::GameObject& g, const engine::TypeInfo& type) {
  for (const auto& c : g.components())
    if (!c->destroyPending() && IsOfType(*c, type)) return c.get();
  for (engine::Transform* child : g.transform().children())
    if (engine::Component* c = FindBelow(child->gameObject(), type)) return c;
  return nullptr;
}

}  // namespace

bool TypeKnown(const std::string& typeName) { return engine::TypeRegistry::Get().Find(typeName) != nullptr; }

std::vector<engine::Component*> FindComponentsByTypeName(const std::string& typeName) {
  std::vector<engine::Component*> out;
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
  // An unknown type gives the same empty list as a known type with no live component; TypeKnown
  // tells the two apart.
  if (!type) return out;
  for (engine::Component* c : engine::Engine::current().scene().components())
    if (!c->destroyPending() && c->gameObject().activeInHierarchy() && IsOfType(*c, *type)) out.push_back(c);
  return out;
}

engine::Component* FindComponentInChildrenByTypeName(const engine::GameObject& root, const std::string& typeName) {
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
  return type ? FindBelow(root, *type) : nullptr;
}

bool SetAuthoredField(engine::Component& component, const std::string& field, const nlohmann::json& value,
                      const std::string& context) {
  const engine::TypeInfo* type = component.typeInfo();
  // The loop runs to the end, so if a name occurs twice in AllFields the last one is used.
  const engine::FieldInfo* info = nullptr;
  if (type)
    for (const engine::FieldInfo* f : type->AllFields())
      if (f->name == field) info = f;
  if (!info) {
    engine::LogError(context, ": ", type ? type->name : std::string("component"), " on '",
                     component.gameObject().name(), "' has no field '", field, "'");
    return false;
  }
  engine::LoadContext ctx(context, engine::Engine::current().resources());
  ctx.Push(field);
  // Success needs both the reader's own yes and a context without errors, since a reader can
  // report a problem through either.
  return info->read(component, value, ctx) && ctx.errors() == 0;
}

}  // namespace game
