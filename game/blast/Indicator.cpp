#include "game/blast/Indicator.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blast/ChargeSteps.h"
#include "game/blast/ClearSpot.h"

namespace game {

namespace {
// Colour interpolation clamps its factor, as colour blends do everywhere in the game.
engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
  return engine::Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
}  // namespace

engine::Transform* Indicator::ring() const { return transform().GetChild(0); }

engine::SpriteRenderer* Indicator::ringSprite() const {
  engine::Transform* r = ring();
  return r ? r->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

float Indicator::StepOf(float charge) { return ChargeStepOf(charge).step; }

void Indicator::OnEnable() {
  SetValue(0.4f);
  if (auto* s = ringSprite()) s->color = initColor;
}

void Indicator::SetValue(float size) {
  if (engine::Transform* r = ring()) r->SetLocalScale({size, size, size});
}

float Indicator::GetRealValue() const {
  engine::Transform* r = ring();
  return r ? r->localScale().x : 0.0f;
}

float Indicator::GetCurrentValue() {
  const float step = StepOf(GetRealValue());
  if (step == 1.0f) excellent = true;
  return step;
}

void Indicator::ChangeColor() {
  auto* root = GetComponent<engine::SpriteRenderer>();
  if (!root) return;
  const float step = StepOf(GetRealValue());
  if (step == 1.0f) root->color = goalColor;
  else if (step == 0.4f) root->color = engine::Color::Lerp(initColor, goalColor, 0.4f);
  else root->color = initColor;
}

// Margin between the bar and the screen's edge, world units.
constexpr float kScreenMargin = 0.12f;

bool Indicator::BarFrom::Same(const BarFrom& o) const {
  const float a[] = {at.x, at.y, size.x, size.y, view.x, view.y, view.width, view.height, offset};
  const float b[] = {o.at.x, o.at.y, o.size.x, o.size.y, o.view.x, o.view.y, o.view.width, o.view.height, o.offset};
  return measured == o.measured && std::memcmp(a, b, sizeof a) == 0;
}

engine::Transform* Indicator::barBack() const {
  if (backSeen_ != engine::Transform::shapeVersion()) {
    back_ = transform().Find("BarBack");
    backSeen_ = engine::Transform::shapeVersion();
  }
  return back_;
}

void Indicator::PlaceBar() {
  engine::Transform* back = barBack();
  engine::GameObject* bar = progressBar.get();
  engine::Transform* box = back ? back : bar ? &bar->transform() : nullptr;
  if (!box) return;
  if (!barOffsetRead_) {
    barOffset_ = box->localPosition().y;
    barOffsetRead_ = true;
  }
  auto* sprite = box->gameObject().GetComponent<engine::SpriteRenderer>();
  const glm::vec3 scale = box->lossyScale();
  const glm::vec2 size = sprite ? sprite->drawnSize() * glm::vec2(std::abs(scale.x), std::abs(scale.y)) : glm::vec2(0);
  const glm::vec3 at = transform().position();
  const engine::Camera* cam = engine::Camera::main();
  const std::vector<engine::Rect>& avoid = ClearOfRects(cam);
  // The spot is worked out again only from new inputs (a still finger keeps its spot).
  const BarFrom from{
      {at.x, at.y}, size, ViewRect(cam, kScreenMargin), barOffset_ * std::abs(transform().lossyScale().y), measures_};
  if (!barPlaced_ || !from.Same(barFrom_)) {
    barSpot_ = ClearSpot(from.view, avoid, from.at, from.size, from.offset);
    barFrom_ = from;
    barPlaced_ = true;
  }
  const glm::vec2 c = barSpot_;
  // As SetPosition, writing only a new place: while the finger is still, the bar is too.
  for (engine::Transform* t : {back, bar ? &bar->transform() : nullptr}) {
    if (!t) continue;
    const glm::vec3 world{c.x, c.y, t->position().z};
    const glm::vec3 local = t->parent() ? t->parent()->InverseTransformPoint(world) : world;
    if (std::memcmp(&local, &t->localPosition(), sizeof local) != 0) t->SetLocalPosition(local);
  }
}

// Laying out and measuring the heads-up elements every frame of the charge would give the
// same rects as long as nothing in the UI moved, the camera stayed and none was shown,
// hidden or destroyed.
const std::vector<engine::Rect>& Indicator::ClearOfRects(const engine::Camera* cam) {
  MeasuredFrom from;
  from.ui = engine::Transform::uiVersion();
  from.shape = engine::Transform::shapeVersion();
  from.camera = cam;
  if (cam) {
    from.cameraAt = cam->transform().position();
    from.viewHeight = cam->viewHeight();
    from.aspect = cam->aspect();
  }
  bool same = measured_ && from == measuredFrom_ && measuredShown_.size() == keepClearOf.size();
  for (size_t i = 0; same && i < keepClearOf.size(); ++i) {
    const engine::GameObject* g = keepClearOf[i].get();
    same = measuredShown_[i] == (g && g->activeInHierarchy() ? g : nullptr);
  }
  if (same) return clearOf_;
  WorldRectsOf(keepClearOf, clearOf_);
  ++measures_;
  // Measuring lays the elements out, which may count as a change of the UI: the state after it.
  measuredFrom_ = from;
  measuredFrom_.ui = engine::Transform::uiVersion();
  measuredShown_.clear();
  for (const auto& ref : keepClearOf) {
    const engine::GameObject* g = ref.get();
    measuredShown_.push_back(g && g->activeInHierarchy() ? g : nullptr);
  }
  measured_ = true;
  return clearOf_;
}

// The bar's material value, named once rather than every frame of the charge.
const std::string Indicator::kFill = "_Fillpercentage";

void Indicator::Update() {
  engine::Transform* r = ring();
  engine::SpriteRenderer* sprite = ringSprite();
  if (!r || !sprite) return;
  const float dt = engine::time().deltaTime;
  if (enable) {
    PlaceBar();
    const float x = r->localScale().x;
    if (x <= 1) r->SetLocalScale(r->localScale() + glm::vec3(0.8f * dt));
    else r->SetLocalScale({1, 1, 1});
    const float charge = GetRealValue();
    sprite->color = Blend(initColor, goalColor, charge);
    if (progressBar) {
      if (auto* bar = progressBar->GetComponent<engine::SpriteRenderer>())
        bar->material.SetFloat(kFill, (charge - 0.1f) / 0.9f);
    }
    ChangeColor();
    if (!sprite->enabled()) {
      for (engine::Transform* child : transform().children())
        if (auto* s = child->gameObject().GetComponent<engine::SpriteRenderer>()) s->SetEnabled(true);
    }
  } else if (excellent) {
    r->SetLocalScale(r->localScale() + glm::vec3(2.4f * dt));
    sprite->color = Blend({1, 1, 1, 1}, {1, 1, 1, 0}, GetRealValue() - 0.8f);
  } else {
    sprite->color = Blend(sprite->color, engine::Color::Clear(), 6 * dt);
  }
}

void Indicator::DeleteThis() {
  // Asked every frame once the level is over: one fade-out is enough.
  if (deleting_) return;
  deleting_ = true;
  StartCoroutine(DisableIndicator());
}

engine::Routine Indicator::DisableIndicator() {
  if (auto* root = GetComponent<engine::SpriteRenderer>()) root->SetEnabled(false);
  enable = false;
  co_await engine::WaitForSeconds(0.4f);
  engine::Destroy(&gameObject());
}

REGISTER_TYPE(Indicator, engine::Behaviour) {
  t.field("initColor", &Indicator::initColor);
  t.field("goalColor", &Indicator::goalColor);
  t.field("progressBar", &Indicator::progressBar);
  t.op("Stop", &Indicator::Stop);
  t.op("SetValue", &Indicator::SetValue);
  t.op("ChangeColor", &Indicator::ChangeColor);
  t.op("DeleteThis", &Indicator::DeleteThis);
}

}  // namespace game
