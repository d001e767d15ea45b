#pragma once
// The one object that outlives scene loads: the player's settings, the language column,
// the total stars and the content tables everything else reads. Its object also carries
// the music source, so the music goes on across scenes.
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/data/DictionaryFX.h"
#include "game/data/DictionaryLanguage.h"
#include "game/data/DirectoryGameModes.h"

namespace engine {
class AudioSource;
}

namespace game {

class ModelData : public engine::Behaviour {
 public:
  // The single live instance of the running game (the one kept across scene loads), or
  // null before the first one has been created.
  static ModelData* live();

  int language = 1;
  bool sounds = true;
  bool music = true;
  bool vibration = true;
  std::shared_ptr<const DictionaryLanguage> dictionary;
  std::shared_ptr<const DictionaryFX> fxDirectory;
  std::shared_ptr<const DirectoryGameModes> directoryModes;
  int stars = 0;
  // Development switch: erase the whole store when the object is created.
  bool DeleteAll = false;

  // Creation sequence: a second copy destroys itself here, before reading anything.
  void Awake() override;

  // Total stars over the three modes into `stars`. False (logged, `stars` unchanged) when
  // there is no live model or its game-mode table lacks one of the modes' entries.
  bool UpdateStars();
  // Reads the three settings into the flags, writes them back as 0 or 1 and mutes or
  // unmutes the music.
  void CheckStoredSettings();

  // Language column of a system language name as the platform reports it.
  static int LanguageColumn(const std::string& systemLanguage);

 private:
  void CheckLanguage();
  engine::AudioSource* MusicSource() const;
};

}  // namespace game
