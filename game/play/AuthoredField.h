#pragma once
// Reaching behaviours by their registered type name and setting a field the way content
// sets it: for the few steps that hand something to a behaviour of another part of the game
// (the glass' shard template, the offer button's mode) without building on its header.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// Whether the game has a behaviour type of that name at all.
bool TypeKnown(const std::string& typeName);
// Live, active components of that type (or a type derived from it), in scene order.
std::vector<engine::Component*> FindComponentsByTypeName(const std::string& typeName);
// The first component of that type on the object or below it, inactive ones included.
engine::Component* FindComponentInChildrenByTypeName(const engine::GameObject& root, const std::string& typeName);
// Reads `value` into the field as content would; false (logged, naming `context`) when the
// type has no such field or the value does not fit it.
bool SetAuthoredField(engine::Component& component, const std::string& field, const nlohmann::json& value,
                      const std::string& context);

}  // namespace game
