#include "game/blast/ControllerEditor.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/StoreKeys.h"

namespace game {

ControllerEditor::ControllerEditor() {
  Power = 6;
  Radius = 1.5f;
}

void ControllerEditor::Awake() {
  // An empty skin would leave the game with no particles to show; the stored one stays.
  if (skin.empty()) {
    engine::LogError("fixed-skin controller '", name(), "': no skin set; the equipped skin is unchanged");
    return;
  }
  keys::Explosion.Write(skin);
}

}  // namespace game

using game::ControllerEditor;
REGISTER_TYPE(ControllerEditor, game::Controller) { t.field("skin", &ControllerEditor::skin); }
