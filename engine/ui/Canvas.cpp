#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The renderer's view when the scene has no camera: centred on the origin, 10 units high.
constexpr float kDefaultViewHeight = 10;

float ScreenAspect() {
  const Engine* e = Engine::currentOrNull();
  const glm::ivec2 s = e ? e->screenSize() : glm::ivec2{0, 0};
  return s.x > 0 && s.y > 0 ? float(s.x) / float(s.y) : 16.0f / 9.0f;
}

void Collect(GameObject& g, float alpha, bool blocks, std::vector<Canvas::DrawItem>& out, bool isRoot) {
  if (!g.activeInHierarchy()) return;
  if (!isRoot && g.GetComponent<Canvas>()) return;
  g.ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
    if (!group.enabled()) return;
    alpha *= group.alpha;
    blocks = blocks && group.blocksRaycasts;
  });
  // A child marked to sit behind its parent (a used bomb's dark trace under the bomb) is
  // drawn, and hit, before the parent's own graphics.
  auto behind = [](const Transform* child) {
    bool any = false;
    child->gameObject().ForEachComponent<Graphic>([&](Graphic& graphic) { any = any || graphic.behindParent; });
    return any;
  };
  for (Transform* child : g.transform().children())
    if (behind(child)) Collect(child->gameObject(), alpha, blocks, out, false);
  g.ForEachComponent<Graphic>([&](Graphic& graphic) {
    if (graphic.enabled()) out.push_back({&graphic, alpha, blocks});
  });
  for (Transform* child : g.transform().children())
    if (!behind(child)) Collect(child->gameObject(), alpha, blocks, out, false);
}

}  // namespace

const Camera* Canvas::camera() const { return Camera::main(); }

glm::vec2 Canvas::ExpandedSize(glm::vec2 reference, float aspect) {
  const glm::vec2 ref = glm::max(reference, glm::vec2(0));
  if (!(ref.x > 0 && ref.y > 0) || !(aspect > 0) || !std::isfinite(aspect)) return ref;
  // Wider than the reference: full height, more width; narrower: full width, more height.
  if (aspect >= ref.x / ref.y) return {ref.y * aspect, ref.y};
  return {ref.x, ref.x / aspect};
}

float Canvas::scaleFactor() const {
  const Camera* cam = camera();
  return ScaleFor(cam, RectFor(cam));
}

float Canvas::ScaleFor(const Camera* cam, const Rect& r) {
  const float viewHeight = cam ? cam->viewHeight() : kDefaultViewHeight;
  return r.height > 0 ? viewHeight / r.height : 0;
}

Rect Canvas::rect() const { return RectFor(camera()); }

Rect Canvas::RectFor(const Camera* cam) const {
  const glm::vec2 s = ExpandedSize(referenceResolution, cam ? cam->aspect() : ScreenAspect());
  return {-s.x / 2, -s.y / 2, s.x, s.y};
}

float Canvas::pixelsPerUnit(glm::ivec2 screen) const {
  const float h = rect().height;
  return h > 0 && screen.y > 0 ? float(screen.y) / h : 0;
}

glm::vec2 Canvas::WorldToCanvas(const glm::vec3& world) const {
  const Camera* cam = camera();
  const glm::vec3 c = cam ? cam->transform().position() : glm::vec3(0);
  const float s = scaleFactor();
  if (s == 0) return {0, 0};
  return {(world.x - c.x) / s, (world.y - c.y) / s};
}

glm::vec3 Canvas::CanvasToWorld(const glm::vec2& canvas) const {
  const Camera* cam = camera();
  const glm::vec3 c = cam ? cam->transform().position() : glm::vec3(0);
  const float s = scaleFactor();
  return {c.x + canvas.x * s, c.y + canvas.y * s, transform().position().z};
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 screen) const {
  if (const Camera* cam = camera()) {
    glm::vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = transform().position().z;
    return w;
  }
  const Engine* e = Engine::currentOrNull();
  const glm::ivec2 size = e ? e->screenSize() : glm::ivec2{0, 0};
  if (size.x <= 0 || size.y <= 0) return {0, 0, 0};
  const float h = kDefaultViewHeight, w = h * ScreenAspect();
  return {(screen.x / float(size.x) - 0.5f) * w, (screen.y / float(size.y) - 0.5f) * h, transform().position().z};
}

Rect Canvas::Place() { return PlaceAt(camera()); }

Rect Canvas::PlaceAt(const Camera* cam) {
  Transform& t = transform();
  const Engine* e = Engine::currentOrNull();
  // Every element an animation moves places its canvas first: the same inputs as last time
  // give the same pose, which is already there.
  PlacedFrom from{cam,
                  cam ? cam->poseStamp() : 0,
                  cam ? cam->orthographicSize : 0.0f,
                  e ? e->screenSize() : glm::ivec2{0, 0},
                  referenceResolution,
                  ownPose_.Of(t)};
  if (placed_ && from == placedFrom_) return placedRect_;
  const Transform* parent = t.parent();
  {
    Transform::LayoutWrite quiet(t);  // following the camera moves no element in canvas units
    const glm::vec3 c = cam ? cam->transform().position() : glm::vec3(0);
    // Written only when they differ: each write makes every element below work out its world
    // pose again.
    const glm::vec3 world{c.x, c.y, t.position().z};
    if ((parent ? parent->InverseTransformPoint(world) : world) != t.localPosition()) t.SetPosition(world);
    if ((parent ? 0 - parent->rotation() : 0.0f) != t.localRotation()) t.SetRotation(0);
    placedRect_ = RectFor(cam);
    const float s = ScaleFor(cam, placedRect_);
    glm::vec3 scale{s, s, 1};
    if (parent) {
      const glm::vec3 ps = parent->lossyScale();
      scale = {ps.x != 0 ? s / ps.x : 0, ps.y != 0 ? s / ps.y : 0, ps.z != 0 ? 1 / ps.z : 0};
    }
    if (t.localScale() != scale) t.SetLocalScale(scale);
  }
  // The canvas' own writes are its pose: the stamp after them is the one to keep, taken with
  // the pose worked out so that the next change is told.
  t.position();
  from.ownPose = ownPose_.Of(t);
  placedFrom_ = from;
  placed_ = true;
  return placedRect_;
}

void Canvas::Refresh() {
  // Elements mark their branch when they move or change; a still UI costs no layout at all.
  const Rect r = PlaceAt(camera());
  const bool all = !laidOut_ || !(r == laidOutRect_);
  if (!all && !transform().layoutDirty()) return;
  laidOut_ = true;
  laidOutRect_ = r;
  transform().ClearLayoutDirty();
  RectTransform::LayOutMarked(gameObject(), all);
}

const std::vector<Canvas::DrawItem>& Canvas::CollectGraphics() const {
  drawItems_.clear();
  Collect(gameObject(), 1.0f, true, drawItems_, true);
  return drawItems_;
}

void Canvas::DrawUI(RenderContext& ctx) {
  if (!isActiveAndEnabled()) return;
  Refresh();
  for (const DrawItem& item : CollectGraphics()) item.graphic->DrawGraphic(ctx, item.alpha);
}

REGISTER_TYPE(Canvas, Component) {
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("sortingOrder", &Canvas::order);
}

}  // namespace engine
