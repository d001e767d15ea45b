/*
 * Keeps one settings and tables object alive across scene loads, and derives its flags and star
 * total from the store. The first instance to wake marks itself with dontDestroyOnLoad, and live()
 * finds it by that mark; later copies see it and remove themselves. The marked instance then picks
 * the language column and loads the stored switches. UpdateStars runs on request and takes its
 * level counts from the live instance's mode table.
 */
#include "game/data/ModelData.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/store/Store.h"
#include "game/data/ModeIds.h"
#include "game/data/StoreKeys.h"

namespace game {

// Null when there is no engine or no instance has been marked yet, which is what the first Awake
// sees.
ModelData* ModelData::live() {
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) return nullptr;
  for (ModelData* m : e->scene().FindObjectsOfType<ModelData>())
    if (m->gameObject().dontDestroyOnLoad) return m;
  return nullptr;
}

void ModelData::Awake() {
  // Erasing comes before the single-instance test: a second copy with the switch set
  // erases too.
  if (DeleteAll) engine::Engine::current().store().DeleteAll();

  ModelData* kept = live();
  if (kept && kept != this) {
    // Silence the copy's music before its source wakes up, then remove the whole object.
    if (engine::AudioSource* copyMusic = MusicSource()) copyMusic->SetEnabled(false);
    // Returning right after this keeps the copy from marking itself as live or rewriting the
    // stored settings.
    engine::Destroy(&gameObject());
    return;
  }

  if (transform().parent())
    engine::LogError("ModelData on '", gameObject().name(),
                     "' is not on a root object and will not survive scene loads");
  gameObject().dontDestroyOnLoad = true;  // this marks it as the live one
  CheckLanguage();
  CheckStoredSettings();
}

// Any language other than the two named falls to column 1, so the result is always 0, 1 or 2.
int ModelData::LanguageColumn(const std::string& systemLanguage) {
  if (systemLanguage == "Spanish") return 0;
  if (systemLanguage == "Portuguese") return 2;
  return 1;
}

void ModelData::CheckLanguage() { language = LanguageColumn(engine::Device::SystemLanguage()); }

engine::AudioSource* ModelData::MusicSource() const { return GetComponent<engine::AudioSource>(); }

// Only a stored 1 counts as on. Writing the flags back normalises the store: a stored 5 reads as
// off and becomes 0.
void ModelData::CheckStoredSettings() {
  sounds = keys::FX.Read() == 1;
  music = keys::Music.Read() == 1;
  vibration = keys::Vibration.Read() == 1;

  keys::FX.Write(sounds ? 1 : 0);
  // The source is muted rather than disabled, so the switch can be reversed by calling this again
  // after the stored value changes.
  if (engine::AudioSource* source = MusicSource()) source->SetMute(!music);
  else engine::LogWarning("ModelData on '", gameObject().name(), "': no music source to mute or unmute");
  keys::Music.Write(music ? 1 : 0);
  keys::Vibration.Write(vibration ? 1 : 0);
}

// Adds up the stars of all levels of the three modes from their stored results. False means the
// total could not be worked out, and stars then keeps its former value.
bool ModelData::UpdateStars() {
  ModelData* live = ModelData::live();
  if (!live) {
    engine::LogError("UpdateStars: no live ModelData");
    return false;
  }
  if (!live->directoryModes) {
    engine::LogError("UpdateStars: ModelData on '", live->gameObject().name(), "' has no game-mode table");
    return false;
  }
  // Looked up by these fixed keys, not by mode.
  struct ModeSum {
    const char* key;
    const char* mode;
  };
  static constexpr ModeSum kSums[] = {
      {"GameMode1", modes::Normal}, {"GameMode2", modes::Rescue}, {"GameMode3", modes::Oneshot}};
  int total = 0;
  for (const ModeSum& sum : kSums) {
    const GameModeData* entry = live->directoryModes->GameModesDirectory.Get(sum.key);
    // Get has already logged the absent key. Stopping here avoids publishing a total that lacks a
    // whole mode.
    if (!entry) return false;
    for (int n = 1; n <= entry->lvls; ++n) {
      const int result = keys::LevelResult(n, sum.mode).Read();
      // A stored result is one more than the stars it is worth: 4 adds 3, 1 adds none, and 0 or
      // less is skipped so that it cannot lower the total.
      if (result > 0) total += result - 1;
    }
  }
  // Assigned only once every mode has been summed, so no partial total is ever visible.
  stars = total;
  return true;
}

}  // namespace game

using game::ModelData;
REGISTER_TYPE(ModelData, engine::Behaviour) {
  t.field("language", &ModelData::language);
  t.field("sounds", &ModelData::sounds);
  t.field("music", &ModelData::music);
  t.field("vibration", &ModelData::vibration);
  t.field("dictionary", &ModelData::dictionary);
  t.field("fxDirectory", &ModelData::fxDirectory);
  t.field("directoryModes", &ModelData::directoryModes);
  t.field("stars", &ModelData::stars);
  t.field("DeleteAll", &ModelData::DeleteAll);
  t.op("UpdateStars", &ModelData::UpdateStars);
  t.op("CheckStoredSettings", &ModelData::CheckStoredSettings);
}
