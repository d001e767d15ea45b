#include "game/blast/Indicator.h"

#include <algorithm>

#include "engine/core/Bits.h"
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

const Indicator::Parts& Indicator::FindParts() const {
  engine::GameObject* bar = progressBar.get();
  Parts p;
  p.ring = transform().GetChild(0);
  p.ringSprite = p.ring ? p.ring->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  p.sprite = GetComponent<engine::SpriteRenderer>();
  p.back = transform().Find("BarBack");
  p.bar = bar ? &bar->transform() : nullptr;
  p.barSprite = bar ? bar->GetComponent<engine::SpriteRenderer>() : nullptr;
  engine::Transform* box = p.back ? p.back : p.bar;
  p.boxSprite = box ? box->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  parts_ = p;
  partsSeen_ = engine::Transform::shapeVersion();
  partsBar_ = bar;
  return parts_;
}

float Indicator::StepOf(float charge) { return ChargeStepOf(charge).step; }

void Indicator::OnEnable() {
  SetValue(0.4f);
  if (auto* s = parts().ringSprite) s->color = initColor;
}

void Indicator::SetValue(float size) {
  if (engine::Transform* r = parts().ring) r->SetLocalScale({size, size, size});
}

float Indicator::GetRealValue() const {
  engine::Transform* r = parts().ring;
  return r ? r->localScale().x : 0.0f;
}

float Indicator::GetCurrentValue() {
  const float step = StepOf(GetRealValue());
  if (step == 1.0f) excellent = true;
  return step;
}

void Indicator::ChangeColor() {
  if (auto* root = parts().sprite) Recolor(*root, GetRealValue());
}

void Indicator::Recolor(engine::SpriteRenderer& root, float charge) const {
  const float step = StepOf(charge);
  if (step == 1.0f) root.color = goalColor;
  else if (step == 0.4f) root.color = engine::Color::Lerp(initColor, goalColor, 0.4f);
  else root.color = initColor;
}

// Margin between the bar and the screen's edge, world units.
constexpr float kScreenMargin = 0.12f;

bool Indicator::BarFrom::Same(const BarFrom& o) const {
  const float a[] = {at.x, at.y, size.x, size.y, view.x, view.y, view.width, view.height, offset};
  const float b[] = {o.at.x, o.at.y, o.size.x, o.size.y, o.view.x, o.view.y, o.view.width, o.view.height, o.offset};
  return measured == o.measured && engine::SameBits(a, b);
}

void Indicator::Moves::Follow(engine::Transform* t) {
  // A followed transform that was destroyed is no longer watched (another may be at its address).
  if (t == followed_ && (!t || watching())) return;
  followed_ = t;
  moved = true;
  if (t) Watch(*t);
  else Unwatch();
}

namespace {
// SpriteRenderer::drawnSize without a call when both sides are set, as the bar's are.
glm::vec2 DrawnSize(const engine::SpriteRenderer& s) { return s.size.x > 0 && s.size.y > 0 ? s.size : s.drawnSize(); }
}  // namespace

bool Indicator::PlacedFrom::Same(const PlacedFrom& o) const {
  // Bit for bit: the same values give the same placing.
  using engine::SameBits;
  return ui == o.ui && shape == o.shape && view.camera == o.view.camera && SameBits(view.at, o.view.at) &&
         SameBits(view.height, o.view.height) && SameBits(view.aspect, o.view.aspect) && SameBits(drawn, o.drawn);
}

bool Indicator::ShownAsMeasured() {
  // Nothing was shown, hidden, added or destroyed since the elements were last looked at.
  if (shownSeen_ == engine::Component::runVersion()) return true;
  if (measuredShown_.size() != keepClearOf.size()) return false;
  for (size_t i = 0; i < keepClearOf.size(); ++i) {
    const engine::GameObject* g = keepClearOf[i].get();
    if (measuredShown_[i] != (g && g->activeInHierarchy() ? g : nullptr)) return false;
  }
  shownSeen_ = engine::Component::runVersion();
  return true;
}

void Indicator::PlaceBar(const Parts& p) {
  engine::Transform* box = p.back ? p.back : p.bar;
  if (!box) return;
  if (!barOffsetRead_) {
    barOffset_ = box->localPosition().y;
    barOffsetRead_ = true;
  }
  selfMoves_.Follow(&transform());
  backMoves_.Follow(p.back);
  barMoves_.Follow(p.bar);
  PlacedFrom in;
  in.ui = engine::Transform::uiVersion();
  in.shape = engine::Transform::shapeVersion();
  View& view = in.view;
  view.camera = engine::Camera::main();
  if (view.camera) {
    view.at = view.camera->transform().position();
    view.height = view.camera->viewHeight();
    view.aspect = view.camera->aspect();
  }
  in.drawn = p.boxSprite ? DrawnSize(*p.boxSprite) : glm::vec2(0);
  if (placedStill_ && !selfMoves_.moved && !backMoves_.moved && !barMoves_.moved && in.Same(placedFrom_) &&
      ShownAsMeasured())
    return;
  PlaceBarFrom(p, *box, in);
}

// The placing itself, apart from the test above that a still hold stops at.
void Indicator::PlaceBarFrom(const Parts& p, engine::Transform& box, const PlacedFrom& in) {
  const View& view = in.view;
  const glm::vec3 scale = box.lossyScale();
  const glm::vec3 at = transform().position();
  const std::vector<engine::Rect>& avoid = ClearOfRects(view);
  // The spot is worked out again only from new inputs (a still finger keeps its spot).
  const BarFrom from{{at.x, at.y},
                     in.drawn * glm::vec2(std::abs(scale.x), std::abs(scale.y)),
                     view.camera ? ViewRect(view.at, view.height, view.aspect, kScreenMargin) : engine::Rect{},
                     barOffset_ * std::abs(transform().lossyScale().y),
                     measures_};
  if (!barPlaced_ || !from.Same(barFrom_)) {
    barSpot_ = ClearSpot(from.view, avoid, from.at, from.size, from.offset);
    barFrom_ = from;
    barPlaced_ = true;
  }
  const glm::vec2 c = barSpot_;
  // As SetPosition, writing only a new place: while the finger is still, the bar is too.
  bool wrote = false;
  for (auto [t, moves] : {std::pair{p.back, &backMoves_}, std::pair{p.bar, &barMoves_}}) {
    if (!t) continue;
    const glm::vec3 world{c.x, c.y, t->position().z};
    const glm::vec3 local = t->parent() ? t->parent()->InverseTransformPoint(world) : world;
    if (!engine::SameBits(local, t->localPosition())) {
      engine::Transform::Quiet quiet(*t, moves->writer());
      t->SetLocalPosition(local);
      wrote = true;
    }
  }
  // A watcher is told only while the pose it follows is known. A placing that wrote nothing
  // has just read all three poses; one that wrote is followed by another next frame.
  placedFrom_ = in;
  placedStill_ = !wrote;
  for (Moves* m : {&selfMoves_, &backMoves_, &barMoves_}) m->moved = false;
}

// Laying out and measuring the heads-up elements every frame of the charge would give the
// same rects as long as nothing in the UI moved, the camera stayed and none was shown,
// hidden or destroyed.
const std::vector<engine::Rect>& Indicator::ClearOfRects(const View& view) {
  MeasuredFrom from;
  from.ui = engine::Transform::uiVersion();
  from.shape = engine::Transform::shapeVersion();
  from.view = view;
  if (measured_ && from == measuredFrom_ && ShownAsMeasured()) return clearOf_;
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
  shownSeen_ = engine::Component::runVersion();
  measured_ = true;
  return clearOf_;
}

// The bar's material value, named once rather than every frame of the charge.
const std::string Indicator::kFill = "_Fillpercentage";

void Indicator::Update() {
  const Parts& p = parts();
  engine::Transform* r = p.ring;
  engine::SpriteRenderer* sprite = p.ringSprite;
  if (!r || !sprite) return;
  const float dt = engine::time().deltaTime;
  if (enable) {
    PlaceBar(p);
    const float x = r->localScale().x;
    if (x <= 1) r->SetLocalScale(r->localScale() + glm::vec3(0.8f * dt));
    else r->SetLocalScale({1, 1, 1});
    const float charge = r->localScale().x;
    sprite->color = Blend(initColor, goalColor, charge);
    if (p.barSprite) p.barSprite->material.SetFloat(kFill, (charge - 0.1f) / 0.9f);
    if (p.sprite) Recolor(*p.sprite, charge);
    if (!sprite->enabled()) {
      for (engine::Transform* child : transform().children())
        if (auto* s = child->gameObject().GetComponent<engine::SpriteRenderer>()) s->SetEnabled(true);
    }
  } else if (excellent) {
    r->SetLocalScale(r->localScale() + glm::vec3(2.4f * dt));
    sprite->color = Blend({1, 1, 1, 1}, {1, 1, 1, 0}, r->localScale().x - 0.8f);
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
  if (auto* root = parts().sprite) root->SetEnabled(false);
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
