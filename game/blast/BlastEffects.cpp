/*
 * Turns a blast's position, strength and text into things in the scene, for controllers that hold
 * the state themselves. Nothing is remembered here between calls: the camera, the canvas, the
 * indicator container and the equipped skin are looked up each time. A missing piece ends only the
 * effect that needs it, with a log entry where the scene or a template is set up wrongly. Screen
 * points pass through the main camera, and what is placed from them lands at z 0.
 */
#include "game/blast/BlastEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blast/ChargeSteps.h"
#include "game/blast/ClearSpot.h"
#include "game/blast/Indicator.h"
#include "game/blast/LabelIndicator.h"
#include "game/data/DirectorySkins.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/effects/CameraShake.h"
#include "game/effects/PlayClipAt.h"

namespace game::blast {

// Falls back to the table's built-in label when there is no model, no dictionary or no translation
// for the key.
std::string LabelText(const ChargeStep& fx, const ModelData* model) {
  if (model && model->dictionary)
    if (auto text = model->dictionary->Translate(fx.key, model->language)) return *text;
  return fx.label;
}

// Without a main camera the screen point comes back unconverted, still in pixels.
glm::vec3 ScreenToWorld(const glm::vec3& screen) {
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

engine::GameObject* PlaceIndicator(const engine::Template& indicator, float radius,
                                   const std::vector<engine::Ref<engine::GameObject>>& headsUp, const glm::vec3& screen,
                                   const char* who) {
  engine::GameObject* container = engine::FindObject("Indicator");
  if (!container) {
    engine::LogError(who, ": the scene has no object named 'Indicator'");
    return nullptr;
  }
  // The old children go before the new copy is made, so the loop cannot catch the new one.
  for (engine::Transform* child : container->transform().children()) engine::Destroy(&child->gameObject());
  engine::GameObject* placed = engine::Instantiate(indicator, &container->transform());
  if (!placed) return nullptr;
  // The list, scale and position are all set before SetActive, so a copy of an inactive template
  // is in place when it wakes.
  if (auto* i = placed->GetComponent<Indicator>()) i->keepClearOf = headsUp;
  placed->transform().SetLocalScale({radius, radius, radius});
  const glm::vec3 w = ScreenToWorld(screen);
  placed->transform().SetPosition({w.x, w.y, 0});
  placed->SetActive(true);
  return placed;
}

// Reads the pointer from the input itself, so callers need not pass the touch position.
void FollowPointer(engine::GameObject& indicator) {
  const glm::vec2 pointer = engine::input().mousePosition();
  const glm::vec3 w = ScreenToWorld({pointer.x, pointer.y, 0});
  indicator.transform().SetPosition({w.x, w.y, 0});
}

void Shake(float amount, float duration) {
  engine::Camera* cam = engine::Camera::main();
  auto* shake = cam ? cam->GetComponent<CameraShake>() : nullptr;
  if (!shake) return;
  shake->SetEnabled(true);
  // A shake still running takes on these values; shakes do not add up.
  shake->shakeAmount = amount;
  shake->shakeDuration = duration;
}

// The word shows 0.8 above the blast and rises half a unit as it fades.
constexpr float kLabelOffset = 0.8f, kLabelRise = 0.5f, kLabelMargin = 0.1f;

void SpawnLabel(const engine::Template& labelTemplate, const std::vector<engine::Ref<engine::GameObject>>& headsUp,
                const glm::vec3& pos, const std::string& text, int size) {
  if (!labelTemplate) return;
  engine::GameObject* canvas = engine::FindObject("Canvas");
  const glm::vec3 at{pos.x, pos.y + kLabelOffset, 0};
  engine::GameObject* label = engine::Instantiate(labelTemplate, at, 0.0f, canvas ? &canvas->transform() : nullptr);
  if (!label) return;
  auto* li = label->GetComponentInChildren<LabelIndicator>(true);
  auto* t = li ? li->GetComponent<engine::Text>() : nullptr;
  if (!t) {
    engine::LogError("controller: the label template has no LabelIndicator with a text");
    return;
  }
  t->SetText(text);
  t->fontSize = float(size);
  // Keep the word and the way it rises on screen and off the heads-up elements: the
  // shown text's size in world units, its rise added to its height.
  auto* rect = t->GetComponent<engine::RectTransform>();
  const engine::Canvas* cv = t->canvas();
  // Read after SetText and the font size, since the box below must fit the new words.
  const engine::Text::Layout& shown = t->layout();
  // On this return the label stays where it was created, 0.8 above the blast.
  if (!rect || !cv || !(shown.unitPixels > 0)) return;
  // Pixels over pixels per unit gives canvas units, and the scale factor turns those into world
  // units: a block 300 wide at 2 pixels per unit and a scale of 0.01 is 1.5 wide.
  const glm::vec2 words = glm::vec2(shown.block) / shown.unitPixels * cv->scaleFactor();
  // The box covers the word's whole path, so it is 0.5 taller than the word and its centre sits
  // 0.8 + 0.25 = 1.05 above the blast. Taking 0.25 off again below puts the word at the start of
  // its rise, at 0.8 when nothing had to move.
  const glm::vec2 c = ClearSpot(ViewRect(kLabelMargin), WorldRectsOf(headsUp), {pos.x, pos.y},
                                {words.x, words.y + kLabelRise}, kLabelOffset + kLabelRise / 2);
  rect->SetWorldPosition({c.x, c.y - kLabelRise / 2, rect->transform().position().z});
}

// The stored skin is read at each call, so a newly equipped one shows from the next blast.
void SpawnParticles(const glm::vec3& pos, int lvl) { SpawnParticles(keys::Explosion.Read(), pos, lvl); }

void SpawnParticles(const std::string& skin, const glm::vec3& pos, int lvl) {
  const std::string path = DirectorySkins::ParticlePath(skin, lvl);
  engine::GameObject* tpl = engine::Engine::current().resources().LoadTemplate(path);
  if (!tpl) return;  // no particles for this skin and strength; the blast goes on
  // The template's own rotation is passed on so that the effect keeps the direction it was
  // authored with.
  engine::Instantiate(tpl, glm::vec3(pos.x, pos.y, 0), tpl->transform().localRotation());
}

// Silent when there is no model or sound directory, or when the directory has no such clip; the
// clip index runs from 0 for the weakest step to 2 for the full one.
void PlayExplosionSound(const ModelData* model, int clip, float volume) {
  if (!model || !model->sounds || !model->fxDirectory) return;
  if (auto c = model->fxDirectory->Clip("explosion", clip)) PlayClipAt(c, {0, 0, 0}, volume, 1);
}

void ReleaseIndicators() {
  engine::Engine::current().scene().ForEachObjectOfType<Indicator>([](Indicator& i) {
    // Goes through DeleteThis, not Destroy, so the indicator can fade out instead of vanishing.
    i.DeleteThis();
    return true;
  });
}

// Without an event system nothing counts as interface, so touches go through to the blast.
bool PointerOverUI() {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  return !events->RaycastAll(engine::input().mousePosition()).empty();
}

}  // namespace game::blast
