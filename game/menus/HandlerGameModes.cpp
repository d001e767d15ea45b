/*
 * Fills a mode button from the mode table and the player's star total, then locks or opens it.
 * CheckStars looks the mode up, sets banner, name and count, and compares the total with the
 * requirement; an open mode whose first level has no result goes on to CallPlayerToPlay. The model
 * is looked up afresh on each call, so CheckStars can run again whenever the total changes.
 */
#include "game/menus/HandlerGameModes.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/data/TranslateThisText.h"

namespace game {

namespace {
// Positions in the button's child list: reordering its children in the scene breaks these lookups.
constexpr int kNameChild = 0;
constexpr int kAttentionChild = 2;

// Gives null when there are too few children; index 2 needs at least three.
engine::GameObject* Child(engine::GameObject& g, int index) {
  return g.transform().childCount() > index ? &g.transform().GetChild(index)->gameObject() : nullptr;
}
}  // namespace

void HandlerGameModes::CheckStars() {
  model = engine::FindObjectOfType<ModelData>();
  if (!model || !model->directoryModes) {
    engine::LogError("game-modes button '", gameObject().name(), "': no model with a game-mode table");
    return;
  }
  // The table key also serves as the translation key of the name label below.
  const std::string k = model->directoryModes->GetIndex(mode);
  const GameModeData* entry = model->directoryModes->GameModesDirectory.Get(k);
  if (!entry) return;
  if (auto* banner = GetComponent<engine::Image>()) banner->sprite = engine::Sprite::Find(entry->banner);
  starsNeeded = entry->stars;
  engine::GameObject* nameChild = Child(gameObject(), kNameChild);
  // A missing child and a child without the component both end up null, so one error branch covers
  // both, and the star check still follows.
  if (auto* label = nameChild ? nameChild->GetComponent<TranslateThisText>() : nullptr) {
    label->key = k;
    label->UpdateText();
  } else {
    engine::LogError("game-modes button '", gameObject().name(), "': its first child has no TranslateThisText");
  }
  if (text) text->SetText(std::to_string(model->stars) + "/" + std::to_string(starsNeeded));
  // With 30 stars needed, a total of 29 stays locked and 30 opens the mode.
  if (model->stars < starsNeeded) {
    // Locked: taps do nothing, the lock stays as authored.
    if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(false);
    return;
  }
  if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(true);
  if (unlocked) unlocked->SetActive(false);
  if (keys::LevelResult(1, mode).Read() == keys::ResultNone) CallPlayerToPlay();
}

void HandlerGameModes::CallPlayerToPlay() {
  // A missing marker is logged, but the animation is still triggered.
  if (engine::GameObject* marker = Child(gameObject(), kAttentionChild)) marker->SetActive(true);
  else engine::LogError("game-modes button '", gameObject().name(), "' has no third child to call the player with");
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Launch");
}

}  // namespace game

using game::HandlerGameModes;
REGISTER_TYPE(HandlerGameModes, engine::Behaviour) {
  t.field("text", &HandlerGameModes::text);
  t.field("unlocked", &HandlerGameModes::unlocked);
  t.field("mode", &HandlerGameModes::mode);
  t.op("CheckStars", &HandlerGameModes::CheckStars);
  t.op("CallPlayerToPlay", &HandlerGameModes::CallPlayerToPlay);
}
