#pragma once
// Builds objects from authored JSON and copies objects, through the type registry.
//
// A file holds objects: a scene is {"objects": [...]}, a template is one object. An object:
//   {"name": "Target", "active": true, "position": [x, y, z], "rotation": degrees,
//    "scale": [x, y, z] or a number, "tag": "...", "layer": 0,
//    "components": [{"type": "Rigidbody2D", "enabled": true, <fields>...}],
//    "children": [...]}
// or an instance of a template: {"template": "Path/To/Template", "name": ..., "position": ...,
//   "set": [{"object": "Child", "type": "GameManager", "fields": {"editorMode": true}}]}.
// An override whose "type" derives from a component of the object turns that component into
// one of the derived type, keeping its values: {"object": "GameManager", "type":
// "GameManagerNormal", "fields": {...}}. "enabled" among the fields switches the component on or off.
// References between objects are paths from the file's top-level objects ("Canvas/Panel").
// A scene may be another scene with changes: {"base": "MainMenu", "set": [overrides whose
// "object" is a path from a root], "objects": [objects added after the base's]}.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Resources;
class Scene;
class Transform;

class ContentLoader {
 public:
  // Loads the objects of a scene file into a live scene and runs their creation hooks.
  // Returns false when the file could not be read at all (logged).
  static bool LoadScene(const std::string& file, Scene& scene, Resources& resources);
  // Builds already-parsed scene JSON (tests, tools); `file` names it in log lines.
  static bool LoadSceneJson(const nlohmann::json& doc, const std::string& file, Scene& scene, Resources& resources);
  // Builds a template file into the prototype store (no hooks); null when unreadable.
  static GameObject* LoadPrototype(const std::string& file, Resources& resources);
  static GameObject* LoadPrototypeJson(const nlohmann::json& doc, const std::string& file, Resources& resources);

  // Copies an object and its descendants into `scene` under `parent` with the original's
  // local transform; references inside the copy point at the copy. When `finish`, the
  // copy's creation hooks run before this returns.
  static GameObject* Clone(const GameObject& original, Scene& scene, Transform* parent, bool finish = true);
};

}  // namespace engine
