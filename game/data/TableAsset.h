#pragma once
// Content tables as fields of behaviours: authored as the resource path of the table file
// ("tables/Languages" is content/tables/Languages.json), loaded once and shared read-only.
// A table type T offers `static constexpr const char* kWhat` (what it is, for log lines) and
// `static std::shared_ptr<T> FromJson(const nlohmann::json&, const std::string& file)`.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

// The table at a resource path, or null with a log line naming the file.
template <class T>
std::shared_ptr<const T> LoadTable(engine::Resources& resources, const std::string& path) {
  if (!engine::Resources::IsSafePath(path)) {
    engine::LogError(T::kWhat, " path '", path, "' is not a valid resource path");
    return nullptr;
  }
  return resources.Cached<T>(std::string("table:") + path, [&]() -> std::shared_ptr<T> {
    const std::string file = resources.ContentFile(path + ".json");
    auto doc = resources.ReadJson(file);
    if (!doc) return nullptr;
    return T::FromJson(*doc, file);
  });
}

template <class T>
std::shared_ptr<const T> LoadTable(const std::string& path) {
  return LoadTable<T>(engine::Engine::current().resources(), path);
}

template <class T>
struct TableCodec {
  static bool Read(const nlohmann::json& j, std::shared_ptr<const T>& out, engine::LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
      ctx.Error(std::string("expected the resource path of a ") + T::kWhat);
      return false;
    }
    const std::string path = j.get<std::string>();
    out = LoadTable<T>(ctx.resources(), path);
    if (!out) {
      ctx.Error(std::string("no ") + T::kWhat + " at '" + path + "'");
      return false;
    }
    return true;
  }
  static void Copy(std::shared_ptr<const T>& dst, const std::shared_ptr<const T>& src, engine::CloneContext&) {
    dst = src;
  }
};

}  // namespace game
