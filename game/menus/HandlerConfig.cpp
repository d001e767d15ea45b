/*
 * Keeps three marks in step with the player's stored settings. Each toggle hands its key to Flip,
 * which changes storage, lets the model reread it and calls initState; the marks are drawn from
 * the model's fields, not from the keys.
 */
#include "game/menus/HandlerConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/menus/PanelTween.h"

namespace game {

void HandlerConfig::Start() {
  model = engine::FindObjectOfType<ModelData>();
  initState();
}

void HandlerConfig::initState() {
  if (!model) {
    engine::LogError("settings panel '", gameObject().name(), "': no model in the game; the marks are not drawn");
    return;
  }
  // Each mark is optional, so a panel may leave one out.
  if (music) music->SetEnabled(model->music);
  if (sounds) sounds->SetEnabled(model->sounds);
  if (vibration) vibration->SetEnabled(model->vibration);
}

// A key never stored reads as 0 and becomes 1, and any nonzero value becomes 0. The write has to
// come before CheckStoredSettings, or the model would reread the old value and the marks would not
// change.
void HandlerConfig::Flip(const IntKey& key) {
  key.Write(key.ReadOr(0) == 0 ? 1 : 0);
  if (model) model->CheckStoredSettings();
  initState();
}

void HandlerConfig::TurnMusic() { Flip(keys::Music); }
void HandlerConfig::TurnSounds() { Flip(keys::FX); }
void HandlerConfig::TurnVibration() { Flip(keys::Vibration); }

void HandlerConfig::CloseConfig() { PanelTween::Hide(&gameObject()); }

}  // namespace game

using game::HandlerConfig;
REGISTER_TYPE(HandlerConfig, engine::Behaviour) {
  t.field("music", &HandlerConfig::music);
  t.field("sounds", &HandlerConfig::sounds);
  t.field("vibration", &HandlerConfig::vibration);
  t.op("TurnMusic", &HandlerConfig::TurnMusic);
  t.op("TurnSounds", &HandlerConfig::TurnSounds);
  t.op("TurnVibration", &HandlerConfig::TurnVibration);
  t.op("CloseConfig", &HandlerConfig::CloseConfig);
}
