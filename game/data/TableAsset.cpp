/*
 * Holds the JSON handling of the table templates that does not depend on the table type, which
 * lets their header manage with forward declarations.
 */
#include "game/data/TableAsset.h"

#include <nlohmann/json.hpp>

namespace game {

bool ReadTableFile(engine::Resources& resources, const std::string& file,
                   const std::function<void(const nlohmann::json&)>& read) {
  auto doc = resources.ReadJson(file);
  if (!doc) return false;
  read(*doc);
  return true;
}

std::optional<std::string> ReadTablePath(const nlohmann::json& j, const char* what, engine::LoadContext& ctx,
                                         bool& none) {
  // `none` is written on every path, letting the caller tell an allowed null from an error, since
  // both return nothing.
  none = j.is_null();
  if (none) return std::nullopt;
  if (!j.is_string()) {
    ctx.Error(std::string("expected the resource path of a ") + what);
    return std::nullopt;
  }
  return j.get<std::string>();
}

}  // namespace game
