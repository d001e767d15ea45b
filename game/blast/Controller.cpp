#include "game/blast/Controller.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blast/ClearSpot.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Indicator.h"
#include "game/blast/LabelIndicator.h"
#include "game/blast/OverlapCollider.h"
#include "game/data/ModelData.h"
#include "game/data/StoreKeys.h"
#include "game/effects/CameraShake.h"
#include "game/effects/PlayClipAt.h"
#include "game/play/BombsManager.h"
#include "game/play/GameManager.h"

namespace game {

namespace {
glm::vec3 ScreenToWorld(const glm::vec3& screen) {
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

// Effects of each charge step: label, font size, shake, particles, sound clip and volume.
struct StepEffects {
  int n;
  const char* key;    // of the label in the translation table
  const char* label;  // shown when there is no table to read
  int fontSize;
  float shake;
  int strength;
  int clip;
  float volume;
};
const StepEffects& EffectsOf(int n) {
  static const StepEffects table[] = {
      {20, "poof", "Poof!", 100, 0.02f, 1, 0, 0.2f},
      {40, "boom", "Boom!", 130, 0.04f, 2, 1, 0.8f},
      {100, "kaboom", "Kaboom!", 150, 0.1f, 3, 2, 1.0f},
  };
  return n >= 100 ? table[2] : n >= 40 ? table[1] : table[0];
}

std::string LabelText(const StepEffects& fx, const ModelData* model) {
  if (model && model->dictionary)
    if (auto text = model->dictionary->Translate(fx.key, model->language)) return *text;
  return fx.label;
}
}  // namespace

void Controller::Awake() { manager = engine::FindObjectOfType<GameManager>(); }

void Controller::Update() {
  GameManager* m = manager.get();
  if (!m) return;
  BombsManager* b = m->bombs.get();
  if ((b && b->bombsUsed >= b->numNormal + b->numGold) || m->isCompleted) {
    DisableIndicator();
    return;
  }
  engine::Input& in = engine::input();
  if (in.touchCount() <= 0) return;
  const engine::Touch touch = in.GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began && !IsPointerOverUIObject()) {
    if (Indicator) engine::Destroy(Indicator.get());
    SetIndicator({touch.position.x, touch.position.y, 0});
  }
  if (touch.phase == engine::TouchPhase::Ended && Indicator) {
    Explode({touch.position.x, touch.position.y, 10});
    DisableIndicator();
  }
  if (touch.phase == engine::TouchPhase::Moved && Indicator) {
    const glm::vec2 pointer = in.mousePosition();
    const glm::vec3 w = ScreenToWorld({pointer.x, pointer.y, 0});
    Indicator->transform().SetPosition({w.x, w.y, 0});
  }
}

void Controller::SetIndicator(const glm::vec3& pos) {
  engine::GameObject* container = engine::FindObject("Indicator");
  if (!container) {
    engine::LogError("controller: the scene has no object named 'Indicator'");
    return;
  }
  for (engine::Transform* child : container->transform().children()) engine::Destroy(&child->gameObject());
  engine::GameObject* placed = engine::Instantiate(IndicatorTemplate, &container->transform());
  if (!placed) return;
  Indicator = placed;
  if (auto* indicator = placed->GetComponent<game::Indicator>()) indicator->keepClearOf = HeadsUp;
  placed->transform().SetLocalScale({Radius, Radius, Radius});
  const glm::vec3 w = ScreenToWorld(pos);
  placed->transform().SetPosition({w.x, w.y, 0});
  placed->SetActive(true);
}

void Controller::Explode(const glm::vec3& mousePos) {
  const glm::vec3 P = ScreenToWorld(mousePos);
  auto* indicator = Indicator ? Indicator->GetComponent<game::Indicator>() : nullptr;
  const float step = indicator ? indicator->GetCurrentValue() : 0.2f;
  const float charge = indicator ? indicator->GetRealValue() : 0.4f;

  // The charge does not scale the probe; it widens the force's reach below.
  const std::vector<ExplosionForce2D*> receivers =
      OverlapCollider::Receivers(OverlapTemplate, P, Radius, nullptr, "controller");

  const int n = int(std::lround(step * 100));
  const StepEffects& fx = EffectsOf(n);
  ModelData* liveModel = engine::FindObjectOfType<ModelData>();
  if (n < 100) Shake(fx.shake, fx.shake);
  SetLabel(P, LabelText(fx, liveModel), fx.fontSize);
  if (n < 100) CreateParticles(P, fx.strength);
  else StartCoroutine(EpicExplode(P));

  if (liveModel && liveModel->sounds) {
    if (liveModel->fxDirectory)
      if (auto clip = liveModel->fxDirectory->Clip("explosion", fx.clip)) PlayClipAt(clip, {0, 0, 0}, fx.volume, 1);
  }

  for (ExplosionForce2D* r : receivers) {
    auto* body = r->GetComponent<engine::Rigidbody2D>();
    r->AddExplosionForce(body, step * 100 * Power, P, Radius * charge * 1.5f);
  }
  if (manager) manager->BombEvent();
}

engine::Routine Controller::EpicExplode(glm::vec3 pos) {
  engine::time().timeScale = 0.05f;
  CreateParticles(pos, 3);
  Shake(0.1f, 0.06f);
  co_await engine::WaitForSeconds(0.01f);
  engine::time().timeScale = 1;
}

void Controller::CreateParticles(const glm::vec3& pos, int lvl) {
  const std::string skin = keys::Explosion.Read();
  const std::string path = "Explosions/" + skin + "/" + skin + "_" + std::to_string(lvl);
  engine::GameObject* tpl = engine::Engine::current().resources().LoadTemplate(path);
  if (!tpl) return;  // no particles for this skin and strength; the blast goes on
  engine::Instantiate(tpl, glm::vec3(pos.x, pos.y, 0), tpl->transform().localRotation());
}

// The word shows 0.8 above the blast and rises half a unit as it fades.
constexpr float kLabelOffset = 0.8f, kLabelRise = 0.5f, kLabelMargin = 0.1f;

void Controller::SetLabel(const glm::vec3& pos, const std::string& text, int size) {
  if (!LabelExplode) return;
  engine::GameObject* canvas = engine::FindObject("Canvas");
  const glm::vec3 at{pos.x, pos.y + kLabelOffset, 0};
  engine::GameObject* label =
      engine::Instantiate(LabelExplode, at, 0.0f, canvas ? &canvas->transform() : nullptr);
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
  const engine::Text::Layout& shown = t->layout();
  if (!rect || !cv || !(shown.unitPixels > 0)) return;
  const glm::vec2 words = glm::vec2(shown.block) / shown.unitPixels * cv->scaleFactor();
  const glm::vec2 c = ClearSpot(ViewRect(kLabelMargin), WorldRectsOf(HeadsUp), {pos.x, pos.y},
                                {words.x, words.y + kLabelRise}, kLabelOffset + kLabelRise / 2);
  rect->SetWorldPosition({c.x, c.y - kLabelRise / 2, rect->transform().position().z});
}

void Controller::DisableIndicator() {
  engine::Engine::current().scene().ForEachObjectOfType<game::Indicator>([](game::Indicator& i) {
    i.DeleteThis();
    return true;
  });
}

bool Controller::IsPointerOverUIObject() const {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  return !events->RaycastAll(engine::input().mousePosition()).empty();
}

void Controller::Vibration() {
  if (!model) model = engine::FindObjectOfType<ModelData>();
  if (model && model->vibration) engine::Device::Vibrate();
}

engine::AudioSource* Controller::PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos,
                                            float volume, float pitch) {
  return game::PlayClipAt(clip, pos, volume, pitch);
}

void Controller::Shake(float amount, float duration) {
  engine::Camera* cam = engine::Camera::main();
  auto* shake = cam ? cam->GetComponent<CameraShake>() : nullptr;
  if (!shake) return;
  shake->SetEnabled(true);
  shake->shakeAmount = amount;
  shake->shakeDuration = duration;
}

REGISTER_TYPE(Controller, engine::Behaviour) {
  t.field("IndicatorTemplate", &Controller::IndicatorTemplate);
  t.field("OverlapTemplate", &Controller::OverlapTemplate);
  t.field("LabelExplode", &Controller::LabelExplode);
  t.field("Power", &Controller::Power);
  t.field("Radius", &Controller::Radius);
  t.field("HeadsUp", &Controller::HeadsUp);
  t.op("DisableIndicator", &Controller::DisableIndicator);
  t.op("Vibration", &Controller::Vibration);
}

}  // namespace game
