#pragma once
// Content by resource path: JSON scenes and templates from the content folder, built assets
// (PNG, WAV, fonts) from the asset folder. Templates are built once into a store of
// prototypes that never run; instantiating copies the prototype.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;

class Resources {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
  static constexpr int kMaxObjectsPerFile = 5000;

  Resources(std::string contentDir, std::string assetDir);
  ~Resources();

  const std::string& contentDir() const { return contentDir_; }
  const std::string& assetDir() const { return assetDir_; }

  // A resource path is relative, with no "..", no backslash and no control characters;
  // paths are built from stored texts too (skin names), so this is checked before any use.
  static bool IsSafePath(const std::string& path);
  std::string ContentFile(const std::string& relative) const;
  std::string AssetFile(const std::string& relative) const;

  // Reads and parses a JSON file, bounded in size; logs (naming the file) and returns
  // nothing when it is missing, too big or malformed.
  std::optional<nlohmann::json> ReadJson(const std::string& file) const;
  // The parsing half of ReadJson: nothing thrown, a line naming `file` when the text is unusable.
  static std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& file);

  // The prototype of the template at a resource path, or null (with a log line) when there
  // is none or it does not load. `quiet` skips the line for a missing file.
  GameObject* LoadTemplate(const std::string& path, bool quiet = false);
  bool TemplateExists(const std::string& path) const;

  // Asset cache shared by the modules (textures, clips, fonts).
  template <class T>
  std::shared_ptr<T> Cached(const std::string& key, const std::function<std::shared_ptr<T>()>& load) {
    auto it = cache_.find(key);
    if (it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> value = load();
    cache_[key] = value;
    return value;
  }
  void ClearCache() { cache_.clear(); }

  Scene& prototypes() { return prototypes_; }

 private:
  std::string contentDir_;
  std::string assetDir_;
  Scene prototypes_{"prototypes", Scene::Kind::PrototypeStore};
  std::map<std::string, GameObject*> templates_;  // null: known to be missing or broken
  std::set<std::string> loading_;
  std::map<std::string, std::shared_ptr<void>> cache_;
};

}  // namespace engine
