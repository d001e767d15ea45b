/*
 * Pulls a label's text from the model's translation table. Start finds the model once; each
 * UpdateText then takes the table and language from it again, so a language change shows only
 * after another call.
 */
#include "game/data/TranslateThisText.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"

namespace game {

void TranslateThisText::Start() {
  model = engine::FindObjectOfType<ModelData>();
  UpdateText();
}

void TranslateThisText::UpdateText() {
  ModelData* m = model.get();
  // The model is held by a reference that can be empty, both before Start and when the search
  // found none.
  if (!m) return;
  dictionary = m->dictionary;
  if (!dictionary) {
    engine::LogError("label '", gameObject().name(), "': the model has no translation table");
    return;
  }
  const std::optional<std::string> text = dictionary->Translate(key, m->language);
  // Without a translation the label keeps its current text.
  if (!text) return;
  engine::Text* label = GetComponent<engine::Text>();
  if (!label) {
    engine::LogError("label '", gameObject().name(), "' has no Text to show '", key, "' on");
    return;
  }
  label->SetText(*text);
}

}  // namespace game

using game::TranslateThisText;
REGISTER_TYPE(TranslateThisText, engine::Behaviour) {
  t.field("key", &TranslateThisText::key);
  t.op("UpdateText", &TranslateThisText::UpdateText);
}
