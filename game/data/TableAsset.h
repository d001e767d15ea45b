#pragma once
// Content tables as fields of behaviours: authored as the resource path of the table file
// ("tables/Languages" is content/tables/Languages.json), loaded once and shared read-only.
// A table type T offers `static constexpr const char* kWhat` (what it is, for log lines) and
// `static std::shared_ptr<T> FromJson(const nlohmann::json&, const std::string& file)`.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

// The JSON of a table file handed to `read`; false (logged by the reader) when it does not parse.
bool ReadTableFile(engine::Resources& resources, const std::string& file,
                   const std::function<void(const nlohmann::json&)>& read);
// A table field's authored path; nothing for null (`none` set) or with an error line.
std::optional<std::string> ReadTablePath(const nlohmann::json& j, const char* what, engine::LoadContext& ctx,
                                         bool& none);

// The table at a resource path, or null with a log line naming the file.
template <class T>
std::shared_ptr<const T> LoadTable(engine::Resources& resources, const std::string& path) {
  if (!engine::Resources::IsSafePath(path)) {
    engine::LogError(T::kWhat, " path '", path, "' is not a valid resource path");
    return nullptr;
  }
  return resources.Cached<T>(std::string("table:") + path, [&]() -> std::shared_ptr<T> {
    const std::string file = resources.ContentFile(path + ".json");
    std::shared_ptr<T> table;
    ReadTableFile(resources, file, [&](const nlohmann::json& doc) { table = T::FromJson(doc, file); });
    return table;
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
    bool none = false;
    const std::optional<std::string> read = ReadTablePath(j, T::kWhat, ctx, none);
    if (!read) return none;
    const std::string& path = *read;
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
