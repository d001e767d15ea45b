/*
 * Turns authored JSON into objects in a scene and copies existing objects, both through the type
 * registry. A load keeps its state in one Build: it creates objects and reads their fields from
 * the top down, applies a scene's overrides, resolves the references held back as paths, and only
 * then lets a scene's creation hooks run. A template instance is a clone of a prototype made
 * during that walk, its hooks left to the load. Cloning takes two passes, the whole tree first and
 * field values second, so that references inside the tree can be mapped to the copies.
 */
#include "engine/core/ContentLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Compared with a depth that starts at 0 for a top-level object, so 65 levels are accepted and an
// object at depth 65 is refused. This bounds the recursion of ReadObject on deeply nested files.
constexpr int kMaxDepth = 64;

// The state of one load, shared by its recursive readers. Each reader pushes the key or index it
// enters on ctx and pops it on every normal way out, so an error names its place in the file.
struct Build {
  Scene& scene;
  Resources& resources;
  LoadContext ctx;
  std::map<std::string, GameObject*> paths;
  // Object descriptions met so far, including ones that later fail. A template instance adds one
  // here, however many objects its copy holds.
  int count = 0;
  // Top-level objects that were read to their end, in file order: where path lookup starts, and
  // what a scene load hands to FinishConstruction.
  std::vector<GameObject*> roots;
  // Components replaced by overrides, kept until the load's references are resolved.
  std::vector<std::unique_ptr<Component>> retired;

  // One string shared by every object of the load, so that each can name its source file without a
  // copy of its own.
  std::shared_ptr<const std::string> file;

  Build(Scene& s, Resources& r, const std::string& f)
      : scene(s), resources(r), ctx(f, r), file(std::make_shared<const std::string>(f)) {}

  // Enters an object and its descendants under their slash-joined names, for example "Canvas" and
  // then "Canvas/Panel".
  void RegisterPaths(GameObject& g, const std::string& prefix) {
    const std::string p = prefix.empty() ? g.name() : prefix + "/" + g.name();
    // emplace leaves an existing entry alone, so of two objects with the same path the first in
    // walk order is the one references reach.
    paths.emplace(p, &g);
    for (Transform* c : g.transform().children()) RegisterPaths(c->gameObject(), p);
  }

  // Applies only the parts that are present, so a template instance keeps the template's values
  // for the rest. The contains tests must come first: desc is const, and operator[] on a const
  // json with a missing key is undefined.
  void ReadTransform(const nlohmann::json& desc, GameObject& g) {
    Transform& t = g.transform();
    if (desc.contains("position")) {
      ctx.Push("position");
      glm::vec3 p = t.localPosition();
      if (FieldCodec<glm::vec3>::Read(desc["position"], p, ctx)) t.SetLocalPosition(p);
      ctx.Pop();
    }
    if (desc.contains("rotation")) {
      ctx.Push("rotation");
      float r = t.localRotation();
      if (FieldCodec<float>::Read(desc["rotation"], r, ctx)) t.SetLocalRotation(r);
      ctx.Pop();
    }
    if (desc.contains("scale")) {
      ctx.Push("scale");
      const auto& s = desc["scale"];
      // A single number scales all three axes alike: 2 becomes (2, 2, 2).
      if (s.is_number()) {
        float v = 1;
        if (FieldCodec<float>::Read(s, v, ctx)) t.SetLocalScale({v, v, v});
      } else {
        glm::vec3 v{1, 1, 1};
        if (FieldCodec<glm::vec3>::Read(s, v, ctx)) {
          // A scale of two numbers leaves depth unscaled: [2, 3] becomes (2, 3, 1).
          if (s.size() == 2) v.z = 1;
          t.SetLocalScale(v);
        }
      }
      ctx.Pop();
    }
  }

  // Gives the fallback when the key is absent. The result of Read is not looked at, because v
  // already holds the fallback if the codec writes nothing.
  bool ReadFlag(const nlohmann::json& desc, const char* key, bool fallback) {
    if (!desc.contains(key)) return fallback;
    ctx.Push(key);
    bool v = fallback;
    FieldCodec<bool>::Read(desc[key], v, ctx);
    ctx.Pop();
    return v;
  }

  // A field whose value the codec cannot take is left as it was; the load goes on.
  void ReadField(const FieldInfo& f, Component& c, const nlohmann::json& value) {
    try {
      f.read(c, value, ctx);
    } catch (const nlohmann::json::exception& e) {
      ctx.Error(std::string("unreadable value: ") + e.what());
    }
  }

  // Adds a new component and fills it from the description. On a template instance this adds to
  // the components that came with the copy; changing one of those is the work of ApplyOverrides.
  void ReadComponent(const nlohmann::json& cdesc, GameObject& g) {
    if (!cdesc.is_object() || !cdesc.contains("type") || !cdesc["type"].is_string()) {
      ctx.Error("a component needs a \"type\"");
      return;
    }
    const std::string typeName = cdesc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // A type can be registered without a create function, as Component itself is with void for its
    // base; such a type cannot be named in a file.
    if (!type || !type->create) {
      ctx.Error("unknown component type '" + typeName + "'");
      return;
    }
    // The component is added before its fields are read, so a bad field costs only that field and
    // the component stays.
    Component* c = g.AddComponent(*type);
    // The json object iterates in sorted key order, not in the order written in the file, so no
    // field may depend on being read after another.
    for (auto it = cdesc.begin(); it != cdesc.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      ctx.Push(key);
      if (key == "enabled") {
        bool enabled = true;
        if (FieldCodec<bool>::Read(it.value(), enabled, ctx)) c->SetEnabled(enabled);
      } else if (const FieldInfo* f = type->FindField(key)) {
        ReadField(*f, *c, it.value());
      } else {
        ctx.Error(typeName + " has no field '" + key + "'");
      }
      ctx.Pop();
    }
  }

  // Field values changed on one instance of a template:
  //   "set": [{"object": "Child/Path", "type": "GameManager", "fields": {"editorMode": true}}]
  // "object" is relative to the instance and may be left out for the instance itself.
  void ApplyOverrides(const nlohmann::json& list, GameObject& instance) {
    if (!list.is_array()) {
      ctx.Error("expected an array of overrides");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      ctx.Push(i);
      const auto& o = list[i];
      if (!o.is_object() || !o.contains("type") || !o["type"].is_string() || !o.contains("fields") ||
          !o["fields"].is_object()) {
        ctx.Error("an override needs \"type\" and \"fields\"");
        ctx.Pop();
        continue;
      }
      // Stays the instance when "object" is absent or empty, and becomes null when it is not a
      // string or leads nowhere. Null then falls through to the shared error below.
      GameObject* target = &instance;
      if (o.contains("object")) {
        if (!o["object"].is_string()) target = nullptr;
        else if (!o["object"].get<std::string>().empty()) {
          Transform* t = instance.transform().Find(o["object"].get<std::string>());
          target = t ? &t->gameObject() : nullptr;
        }
      }
      const std::string typeName = o["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Get().Find(typeName);
      Component* c = nullptr;
      // First choice: a component that already is of the named type or derives from it. The first
      // match in component order wins, so a second component of the same type cannot be reached by
      // an override.
      if (target && type)
        for (const auto& comp : target->components())
          if (comp->typeInfo() && comp->typeInfo()->IsA(*type)) {
            c = comp.get();
            break;
          }
      // A type derived from one the instance has turns that component into the derived
      // one (a play scene's session becomes its mode's), keeping its values.
      if (!c && target && type)
        for (const auto& comp : target->components())
          if (comp->typeInfo() && type->IsA(*comp->typeInfo())) {
            // comp refers to the slot in the target's component list, not to the component, which
            // is why it can be read again after the replacement. The loop ends here whether or not
            // Specialise succeeded.
            if (auto previous = target->Specialise(*comp, *type)) {
              retired.push_back(std::move(previous));
              c = comp.get();  // the same place now holds the derived component
            }
            break;
          }
      if (!c) {
        // Uses find because o is const and "object" may be missing, which operator[] does not
        // allow.
        const auto object = o.find("object");
        ctx.Error("the instance has no " + typeName + " at " +
                  (object == o.end() ? std::string("its root") : "'" + ValidUtf8(object->dump()) + "'"));
        ctx.Pop();
        continue;
      }
      ctx.Push("fields");
      for (auto it = o["fields"].begin(); it != o["fields"].end(); ++it) {
        ctx.Push(it.key());
        if (it.key() == "enabled") {
          // A scene can switch off a part of a template it does not use (a play scene's controller).
          bool enabled = true;
          if (FieldCodec<bool>::Read(it.value(), enabled, ctx)) c->SetEnabled(enabled);
        } else if (const FieldInfo* f = c->typeInfo()->FindField(it.key())) {
          ReadField(*f, *c, it.value());
        } else {
          ctx.Error(typeName + " has no field '" + it.key() + "'");
        }
        ctx.Pop();
      }
      // Two levels are left here: "fields", then the index of this override.
      ctx.Pop();
      ctx.Pop();
    }
  }

  // Overrides of a scene built on another: "object" is a path from one of its roots.
  void ApplySceneOverrides(const nlohmann::json& list) {
    if (!list.is_array()) {
      ctx.Error("expected an array of overrides");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      ctx.Push(i);
      const auto& o = list[i];
      const std::string path =
          o.is_object() && o.contains("object") && o["object"].is_string() ? o["object"].get<std::string>() : "";
      // "Canvas/Panel/Title" gives the root "Canvas" and the remainder "Panel/Title". Without a
      // slash, npos makes substr take the whole path as the root's name.
      const size_t slash = path.find('/');
      const std::string first = path.substr(0, slash);
      GameObject* root = nullptr;
      // No break, so among roots of the same name the last one is taken.
      for (GameObject* r : roots)
        if (r->name() == first) root = r;
      if (!root) {
        ctx.Error("no root object named '" + ValidUtf8(first) + "' for this override");
      } else {
        // Works on a copy because the document is const and the path has to be rewritten relative
        // to the root. An empty remainder means the root itself.
        nlohmann::json one = o;
        one["object"] = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        ApplyOverrides(nlohmann::json::array({one}), *root);
      }
      ctx.Pop();
    }
  }

  // The loader's boundary: whatever a description throws ends that object, not the load.
  GameObject* ReadObject(const nlohmann::json& desc, GameObject* parent, const std::string& prefix, int depth) {
    // An exception skips the Pop calls between the throw and the catch. The depth noted here lets
    // Unwind drop those leftover entries, or later errors would be reported at the wrong place.
    const auto place = ctx.Depth();
    try {
      return ReadObjectFields(desc, parent, prefix, depth);
    } catch (const nlohmann::json::exception& e) {
      ctx.Error(std::string("unreadable object: ") + e.what());
    } catch (const std::length_error& e) {
      ctx.Error(std::string("object too large: ") + e.what());
    }
    ctx.Unwind(place);
    return nullptr;
  }

  // Creates or clones the object first, then applies its own keys, its components and its
  // children, in that order. Keys beside "template" are therefore applied on top of what the copy
  // and its "set" brought.
  GameObject* ReadObjectFields(const nlohmann::json& desc, GameObject* parent, const std::string& prefix, int depth) {
    if (!desc.is_object()) {
      ctx.Error("expected an object description");
      return nullptr;
    }
    if (depth > kMaxDepth) {
      ctx.Error("objects nested deeper than " + std::to_string(kMaxDepth));
      return nullptr;
    }
    // The count goes on rising past the limit, so the error is written once, at the first object
    // too many, and the rest are dropped silently.
    if (++count > Resources::kMaxObjectsPerFile) {
      if (count == Resources::kMaxObjectsPerFile + 1)
        ctx.Error("more than " + std::to_string(Resources::kMaxObjectsPerFile) + " objects in one file");
      return nullptr;
    }
    static const char* const kObjectKeys[] = {"name",     "template", "set",   "active",     "tag",     "layer",
                                              "position", "rotation", "scale", "components", "children"};
    // An unknown key is reported, which catches misspellings, but the object is still built from
    // the keys that are known.
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys), [&](const char* k) { return it.key() == k; }) !=
          std::end(kObjectKeys))
        continue;
      ctx.Push(it.key());
      ctx.Error("an object has no field '" + it.key() +
                "' (fields: name, template, set, active, tag, layer, position, rotation, scale, components, children)");
      ctx.Pop();
    }
    std::string name = "GameObject";
    if (desc.contains("name")) {
      ctx.Push("name");
      FieldCodec<std::string>::Read(desc["name"], name, ctx);
      ctx.Pop();
    }

    GameObject* g = nullptr;
    if (desc.contains("template")) {
      ctx.Push("template");
      std::string path;
      GameObject* proto = nullptr;
      if (FieldCodec<std::string>::Read(desc["template"], path, ctx)) {
        proto = resources.LoadTemplate(path, true);
        if (!proto) ctx.Error("no template at resource path '" + path + "'");
      }
      ctx.Pop();
      // Without its template the object is left out along with its children, rather than standing
      // in as an empty object.
      if (!proto) return nullptr;
      // finish is false so that no creation hook runs before the overrides, own keys and
      // references of this load are in place.
      g = ContentLoader::Clone(*proto, scene, parent ? &parent->transform() : nullptr, false);
      if (!g) return nullptr;
      // Only an authored name replaces the one copied from the template; the default "GameObject"
      // must not.
      if (desc.contains("name")) g->SetName(name);
      if (desc.contains("set")) {
        ctx.Push("set");
        ApplyOverrides(desc["set"], *g);
        ctx.Pop();
      }
    } else {
      g = scene.CreateUnderConstruction(name, parent);
    }
    g->SetSourceFile(file);
    // Falls back to the object's present state, so an instance of an inactive template stays
    // inactive unless the file says otherwise.
    g->SetActive(ReadFlag(desc, "active", g->activeSelf()));
    if (desc.contains("tag")) {
      ctx.Push("tag");
      FieldCodec<std::string>::Read(desc["tag"], g->tag, ctx);
      ctx.Pop();
    }
    if (desc.contains("layer")) {
      ctx.Push("layer");
      FieldCodec<int>::Read(desc["layer"], g->layer, ctx);
      ctx.Pop();
    }
    ReadTransform(desc, *g);

    if (desc.contains("components")) {
      ctx.Push("components");
      const auto& comps = desc["components"];
      if (!comps.is_array()) ctx.Error("expected an array of components");
      else
        for (size_t i = 0; i < comps.size(); ++i) {
          ctx.Push(i);
          ReadComponent(comps[i], *g);
          ctx.Pop();
        }
      ctx.Pop();
    }
    const std::string myPath = prefix.empty() ? g->name() : prefix + "/" + g->name();
    if (desc.contains("children")) {
      ctx.Push("children");
      const auto& kids = desc["children"];
      if (!kids.is_array()) ctx.Error("expected an array of children");
      else
        for (size_t i = 0; i < kids.size(); ++i) {
          ctx.Push(i);
          ReadObject(kids[i], g, myPath, depth + 1);
          ctx.Pop();
        }
      ctx.Pop();
    }
    // Reached only after the whole subtree has been read. Children are left out because they are
    // found through their parents.
    if (!parent) roots.push_back(g);
    return g;
  }

  // Must run after every object exists and all overrides are applied: references may point to
  // objects later in the file, and overrides can rename nothing but can add references of their
  // own.
  void Resolve() {
    for (GameObject* r : roots) RegisterPaths(*r, "");
    ctx.ResolveDeferred([this](const std::string& p) -> GameObject* {
      auto it = paths.find(p);
      return it == paths.end() ? nullptr : it->second;
    });
  }
};

// First pass of a copy: builds the objects and bare components, parents before children, and
// records each original with its copy in map. Field values wait for Clone.
void CloneTree(const GameObject& original, Scene& scene, GameObject* parentCopy, CloneContext& map,
               std::vector<std::pair<const GameObject*, GameObject*>>& pairs, GameObject*& rootCopy) {
  GameObject* g = scene.CreateUnderConstruction(original.name(), parentCopy);
  // Only the outermost call finds this null, so it ends up as the top of the copied tree.
  if (!rootCopy) rootCopy = g;
  g->SetActive(original.activeSelf());
  g->tag = original.tag;
  g->layer = original.layer;
  g->SetSourceFile(original.sourceFileShared());
  Transform& t = g->transform();
  t.SetLocalPosition(original.transform().localPosition());
  t.SetLocalRotation(original.transform().localRotation());
  t.SetLocalScale(original.transform().localScale());
  map.Add(&original, g);
  pairs.push_back({&original, g});
  for (const auto& c : original.components()) {
    // Whatever is already marked for destruction is not carried into the copy. Clone repeats this
    // test and the one for creatable types, and the two places must stay in agreement.
    if (c->destroyPending()) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type || !type->create) {
      LogError("copy of '", original.name(), "': component of an unregistered type left out");
      continue;
    }
    Component* nc = g->AddComponent(*type);
    nc->SetEnabled(c->enabled());
    map.Add(c.get(), nc);
  }
  for (Transform* child : original.transform().children())
    if (!child->gameObject().destroyPending()) CloneTree(child->gameObject(), scene, g, map, pairs, rootCopy);
}

}  // namespace

GameObject* ContentLoader::Clone(const GameObject& original, Scene& scene, Transform* parent, bool finish) {
  CloneContext map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  GameObject* root = nullptr;
  CloneTree(original, scene, parent ? &parent->gameObject() : nullptr, map, pairs, root);
  // Second pass, once map knows every copied object and component. A field may refer to something
  // later in the tree, which a single pass could not yet translate.
  for (auto& [orig, copy] : pairs) {
    const auto& src = orig->components();
    // Index into the copy's components, advanced only for those CloneTree copied. With originals
    // A, B and C where B is being destroyed, the copy holds A and C, and C is matched at k = 1,
    // not 2.
    size_t k = 0;
    for (const auto& c : src) {
      if (c->destroyPending() || !c->typeInfo() || !c->typeInfo()->create) continue;
      Component* dst = copy->components()[k++].get();
      for (const FieldInfo* f : c->typeInfo()->AllFields()) f->copy(*dst, *c, map);
    }
  }
  // Callers that pass false still have to place or change the copy, and must see to
  // FinishConstruction themselves.
  if (finish) scene.FinishConstruction(*root);
  return root;
}

bool ContentLoader::LoadSceneJson(const nlohmann::json& doc, const std::string& file, Scene& scene,
                                  Resources& resources) {
  // A scene built on another: {"base": "MainMenu", "set": [overrides by path from a root]},
  // with objects of its own added after the base's.
  if (doc.is_object() && doc.contains("base")) {
    // In this branch the Build only reports errors; the objects are made by the nested call with a
    // Build of its own.
    Build b(scene, resources, file);
    const nlohmann::json& base = doc["base"];
    // The name becomes part of a file path below, so it is checked before it is used.
    if (!base.is_string() || !Resources::IsSafePath(base.get<std::string>())) {
      b.ctx.Push("base");
      b.ctx.Error("expected the name of another scene");
      return false;
    }
    const std::string baseFile = resources.ContentFile("scenes/" + base.get<std::string>() + ".json");
    auto baseDoc = resources.ReadJson(baseFile);
    if (!baseDoc) return false;
    if (!baseDoc->is_object() || baseDoc->contains("base")) {
      b.ctx.Push("base");
      b.ctx.Error("the base scene must be a plain scene (one level of bases)");
      return false;
    }
    // The base is merged as JSON before anything is built, so added objects and base objects share
    // one set of roots and can refer to each other by path. A "set" given here replaces one in the
    // base document as a whole.
    nlohmann::json merged = *baseDoc;
    if (doc.contains("objects") && doc["objects"].is_array() && merged.contains("objects") &&
        merged["objects"].is_array())
      for (const auto& o : doc["objects"]) merged["objects"].push_back(o);
    if (doc.contains("set")) merged["set"] = doc["set"];
    // Recurses just once: the base was checked to have no "base" key, and the merge adds none.
    return LoadSceneJson(merged, file + " (on " + baseFile + ")", scene, resources);
  }
  Build b(scene, resources, file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    b.ctx.Error("a scene is an object with an array \"objects\"");
    return false;
  }
  b.ctx.Push("objects");
  const auto& objs = doc["objects"];
  // An object that fails is reported and skipped, and the scene still counts as loaded.
  for (size_t i = 0; i < objs.size(); ++i) {
    b.ctx.Push(i);
    b.ReadObject(objs[i], nullptr, "", 0);
    b.ctx.Pop();
  }
  b.ctx.Pop();
  // Applied after the loop because an override may name any root, including the last.
  if (doc.contains("set")) {
    b.ctx.Push("set");
    b.ApplySceneOverrides(doc["set"]);
    b.ctx.Pop();
  }
  // References have to be filled in before FinishConstruction, since creation hooks may use them.
  b.Resolve();
  scene.FinishConstruction(b.roots);
  return true;
}

bool ContentLoader::LoadScene(const std::string& file, Scene& scene, Resources& resources) {
  auto doc = resources.ReadJson(file);
  if (!doc) return false;
  return LoadSceneJson(*doc, file, scene, resources);
}

GameObject* ContentLoader::LoadPrototype(const std::string& file, Resources& resources) {
  auto doc = resources.ReadJson(file);
  if (!doc) return nullptr;
  return LoadPrototypeJson(*doc, file, resources);
}

GameObject* ContentLoader::LoadPrototypeJson(const nlohmann::json& doc, const std::string& file, Resources& resources) {
  Build b(resources.prototypes(), resources, file);
  // The root is built at depth 0 with no parent, as a scene's objects are, so reference paths
  // inside a template begin with the template root's own name.
  GameObject* root = b.ReadObject(doc, nullptr, "", 0);
  if (!root) return nullptr;
  b.Resolve();
  return root;
}

}  // namespace engine
