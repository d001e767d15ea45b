/*
 * Loads the skin table, refusing entries with unreadable fields or a negative cost, and builds the
 * resource paths of the skins' particle templates.
 */
#include "game/data/DirectorySkins.h"

#include <nlohmann/json.hpp>

namespace game {

std::shared_ptr<DirectorySkins> DirectorySkins::FromJson(const nlohmann::json& doc, const std::string& file) {
  auto table = std::make_shared<DirectorySkins>();
  TableReader reader(file);
  const bool ok = table->SkinsDirectory.Read(
      doc, "SkinsDirectory", reader,
      [](const nlohmann::json& item, const std::string& where, TableReader& r, SkinData& out) {
        bool good = r.Text(item, where, "preview", out.preview);
        good = r.Int(item, where, "cost", out.cost) && good;
        // The range is tested only when both fields were read, so a failed read does not also
        // produce a price error.
        if (good && out.cost < 0) {
          r.Error(where + "/cost", "a price may not be negative");
          return false;
        }
        return good;
      });
  return ok ? table : nullptr;
}

std::string DirectorySkins::ParticlePath(const std::string& skin, int strength) {
  // Skin "Explosion1" at strength 2 gives "Explosions/Explosion1/Explosion1_2".
  return "Explosions/" + skin + "/" + skin + "_" + std::to_string(strength);
}

}  // namespace game
