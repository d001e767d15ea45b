/*
 * Loads, clones and runs the bindings authored on a button. Read rejects what can be judged from
 * the JSON and the type registry alone; Invoke finds the target's component at click time, logs
 * what is missing and returns false. Object references in a binding are filled in later during the
 * load, or mapped when it is cloned.
 */
#include "engine/ui/ClickBinding.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Not looked up in the registry: Read and Invoke both handle this name before they search for a
// component type.
constexpr const char* kGameObject = "GameObject";
constexpr const char* kSetActive = "SetActive";

// The order of the tests picks the stored type: int is tried before float, and a number neither
// reader accepts ends in the range error.
bool ReadArgument(const nlohmann::json& j, OpArg& out, LoadContext& ctx) {
  if (j.is_null()) out = std::monostate{};
  else if (j.is_boolean()) out = j.get<bool>();
  else if (auto i = JsonInteger<int>(j)) out = *i;
  else if (auto f = JsonFloat(j)) out = *f;
  else if (j.is_number()) {
    ctx.Error("number " + j.dump() + " is out of range for an argument");
    return false;
  } else if (j.is_string()) out = j.get<std::string>();
  else if (j.is_object() && j.size() == 1 && j.contains("object")) {
    // Stored before the path is read, so the deferred step below has a Ref to point at; an empty
    // path leaves it unset.
    out = Ref<GameObject>();
    ctx.Push("object");
    std::string path;
    const bool ok = ReadObjectPath(j["object"], path, ctx);
    ctx.Pop();
    if (!ok) return false;
    if (!path.empty()) {
      // The variant stays a Ref until the load resolves it (the element address is stable).
      auto* ref = &std::get<Ref<GameObject>>(out);
      // The closure writes through this address later, so until then the binding must not move and
      // its argument must not change type. The comma expression assigns g and then returns true.
      ctx.DeferObject(path, [ref](GameObject* g) { return *ref = g, true; });
    }
  } else {
    ctx.Error("expected null, true/false, a number, a text or {\"object\": \"path\"}");
    return false;
  }
  return true;
}

}  // namespace

bool FieldCodec<ClickBinding>::Read(const nlohmann::json& j, ClickBinding& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a click binding: {\"target\": ..., \"component\": ..., \"operation\": ..., \"argument\": ...}");
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    ctx.Push(key);
    // Read stands before `&& ok`, so it runs even after an earlier failure and one load reports
    // each bad field.
    if (key == "target") ok = FieldCodec<Ref<GameObject>>::Read(it.value(), out.target, ctx) && ok;
    else if (key == "component") ok = FieldCodec<std::string>::Read(it.value(), out.component, ctx) && ok;
    else if (key == "operation") ok = FieldCodec<std::string>::Read(it.value(), out.operation, ctx) && ok;
    else if (key == "argument") ok = ReadArgument(it.value(), out.argument, ctx) && ok;
    else {
      ctx.Error("a click binding has no field '" + key + "' (fields: target, component, operation, argument)");
      ok = false;
    }
    ctx.Pop();
  }
  // A null target is refused here like a missing one, whatever the field's own reader made of it.
  if (!j.contains("target") || j["target"].is_null()) {
    ctx.Error("a click binding needs a \"target\" object");
    return false;
  }
  if (out.operation.empty()) {
    ctx.Error("a click binding needs an \"operation\"");
    return false;
  }
  // The type and its operation are known now; whether the target has such a component is
  // only known once the whole file is built, so that is checked at the click.
  if (out.component == kGameObject) {
    if (out.operation != kSetActive) {
      ctx.Push("operation");
      ctx.Error("a GameObject binding only has the operation SetActive");
      ctx.Pop();
      return false;
    }
    // An int passes as well; Invoke leaves turning it into a bool to detail::ArgAs.
    if (!std::holds_alternative<bool>(out.argument) && !std::holds_alternative<int>(out.argument)) {
      ctx.Push("argument");
      ctx.Error("SetActive takes true or false");
      ctx.Pop();
      return false;
    }
  } else if (!out.component.empty()) {
    // With no component named this check is skipped, since any component of the target might
    // supply the operation.
    const TypeInfo* type = TypeRegistry::Get().Find(out.component);
    if (!type) {
      ctx.Push("component");
      ctx.Error("unknown component type '" + out.component + "'");
      ctx.Pop();
      return false;
    }
    if (!type->FindOp(out.operation)) {
      ctx.Push("operation");
      ctx.Error(out.component + " has no operation '" + out.operation + "'");
      ctx.Pop();
      return false;
    }
  }
  // Still false if a field failed above, even when the checks on the whole binding passed.
  return ok;
}

void FieldCodec<ClickBinding>::Copy(ClickBinding& dst, const ClickBinding& src, CloneContext& ctx) {
  // References go through ctx.Map so that the clone gets the object meant for it; assigning the
  // variant as it is would keep the source's object as argument.
  dst.target = ctx.Map(src.target.get());
  dst.component = src.component;
  dst.operation = src.operation;
  if (const auto* ref = std::get_if<Ref<GameObject>>(&src.argument))
    dst.argument = Ref<GameObject>(ctx.Map(ref->get()));
  else dst.argument = src.argument;
}

bool ClickBinding::Invoke(const std::string& context) const {
  GameObject* g = target.get();
  // The target can be destroyed between load and click, so this is an ordinary failure: logged,
  // with nothing called.
  if (!g) {
    LogError(context, ": the object of '", operation, "' is gone");
    return false;
  }
  if (component == kGameObject) {
    bool active = false;
    if (!detail::ArgAs(argument, active)) {
      LogError(context, ": SetActive on '", g->name(), "' takes true or false");
      return false;
    }
    g->SetActive(active);
    return true;
  }
  // Null means any component type will do, as long as it has the operation.
  const TypeInfo* wanted = component.empty() ? nullptr : TypeRegistry::Get().Find(component);
  if (!component.empty() && !wanted) {
    LogError(context, ": unknown component type '", component, "'");
    return false;
  }
  for (const auto& c : g->components()) {
    if (c->destroyPending()) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type) continue;
    // A named type also matches types derived from it. The first match is final: its result is
    // returned and later components aren't tried. Leaving at once also means the loop doesn't
    // continue over a component list the operation may have changed.
    if (wanted ? type->IsA(*wanted) : type->FindOp(operation) != nullptr)
      return CallOperation(*c, operation, argument, context);
  }
  LogError(context, ": '", g->name(), "' has no ",
           component.empty() ? "component with the operation '" + operation + "'" : component + " component");
  return false;
}

}  // namespace engine
