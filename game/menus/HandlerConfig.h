#pragma once
// The settings panel: music, sound effects and vibration. A toggle flips its key, has the
// model read the settings again (the music mutes at once) and redraws the three marks.
#include "engine/core/Behaviour.h"
#include "game/data/StoreKey.h"

namespace engine {
class Image;
}

namespace game {

class ModelData;

class HandlerConfig : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> music;
  engine::Ref<engine::Image> sounds;
  engine::Ref<engine::Image> vibration;
  engine::Ref<ModelData> model;

  // The first time the panel is shown.
  void Start() override;

  void TurnMusic();
  void TurnSounds();
  void TurnVibration();
  void CloseConfig();

 private:
  void initState();
  void Flip(const IntKey& key);
};

}  // namespace game
