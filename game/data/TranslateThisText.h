#pragma once
// A label that shows the translation of its key in the player's language. It sits on an
// object with a UI Text; code that changes `key` calls UpdateText() right after.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/data/DictionaryLanguage.h"

namespace game {

class ModelData;

class TranslateThisText : public engine::Behaviour {
 public:
  engine::Ref<ModelData> model;
  std::shared_ptr<const DictionaryLanguage> dictionary;
  std::string key;

  // Finds the live model, then shows the key. Before this runs UpdateText() does nothing.
  void Start() override;
  // Shows the translation of `key`; a missing key or table leaves the text as it was
  // (logged).
  void UpdateText();
};

}  // namespace game
