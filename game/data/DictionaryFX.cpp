/*
 * Loads the sound table from JSON and resolves an effect name plus a clip index to an audio clip.
 * Loading reports malformed paths early, while Clip touches the audio asset only when a sound is
 * asked for. Each failed step of a lookup logs and gives null.
 */
#include "game/data/DictionaryFX.h"

#include <nlohmann/json.hpp>

#include "engine/audio/ClipAsset.h"
#include "engine/core/Log.h"

namespace game {

std::shared_ptr<DictionaryFX> DictionaryFX::FromJson(const nlohmann::json& doc, const std::string& file) {
  auto table = std::make_shared<DictionaryFX>();
  TableReader reader(file);
  const bool ok = table->FXDictionary.Read(
      doc, "FXDictionary", reader,
      [](const nlohmann::json& item, const std::string& where, TableReader& r, FXData& out) {
        // An unreadable list drops the entry. A bad path below is only logged and stays in its
        // slot, so the indexes of the other clips do not shift.
        if (!r.TextList(item, where, "clip", out.clip)) return false;
        for (size_t i = 0; i < out.clip.size(); ++i)
          if (!engine::Resources::IsSafePath(out.clip[i]))
            r.Error(where + "/clip/" + std::to_string(i), "'" + out.clip[i] + "' is not a valid resource path");
        return true;
      });
  return ok ? table : nullptr;
}

std::shared_ptr<engine::AudioClip> DictionaryFX::Clip(const std::string& key, int index) const {
  const FXData* entry = FXDictionary.Get(key);
  if (!entry) return nullptr;
  // With two clips, 0 and 1 pass; 2 and -1 are logged and give null.
  if (index < 0 || static_cast<size_t>(index) >= entry->clip.size()) {
    engine::LogError(FXDictionary.file(), ": the sound '", key, "' has ", entry->clip.size(), " clips, no clip ",
                     index);
    return nullptr;
  }
  const std::string& path = entry->clip[static_cast<size_t>(index)];
  auto clip = engine::LoadClipAsset(path);
  if (!clip)
    engine::LogError(FXDictionary.file(), ": clip ", index, " of the sound '", key, "' ('", path, "') does not load");
  return clip;
}

}  // namespace game
