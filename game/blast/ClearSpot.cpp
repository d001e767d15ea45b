#include "game/blast/ClearSpot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > 0 && h > 0 ? w * h : 0;
}

// Moves a centre so the box lies inside the screen along one axis (centred when it is
// larger than the screen).
float Inside(float centre, float half, float lo, float hi) {
  if (hi - lo < 2 * half) return (lo + hi) / 2;
  return std::clamp(centre, lo + half, hi - half);
}

}  // namespace

glm::vec2 ClearSpot(const engine::Rect& screen, const std::vector<engine::Rect>& avoid, glm::vec2 anchor,
                    glm::vec2 size, float offset) {
  const glm::vec2 half = size / 2.0f;
  // How bad a place is: the part of the box off screen (top or bottom), then the part over
  // heads-up elements.
  auto cost = [&](glm::vec2 c) {
    const engine::Rect box{c.x - half.x, c.y - half.y, size.x, size.y};
    const float off = std::max(0.0f, screen.yMin() - box.yMin()) + std::max(0.0f, box.yMax() - screen.yMax());
    float covered = 0;
    for (const engine::Rect& r : avoid) covered += Overlap(box, r);
    return off * size.x * 4 + covered;  // leaving the screen is worse than covering a button
  };
  glm::vec2 best{0, 0};
  float bestCost = 0;
  bool first = true;
  for (const float side : {1.0f, -1.0f}) {
    glm::vec2 c{anchor.x, anchor.y + side * offset};
    c.x = Inside(c.x, half.x, screen.xMin(), screen.xMax());
    const float k = cost(c);
    if (first || k < bestCost) best = c, bestCost = k;
    first = false;
    if (k <= 0) break;  // above wins whenever it fits
  }
  best.y = Inside(best.y, half.y, screen.yMin(), screen.yMax());
  return best;
}

engine::Rect ViewRect(float margin) { return ViewRect(engine::Camera::main(), margin); }

engine::Rect ViewRect(const engine::Camera* cam, float margin) {
  if (!cam) return {};
  return ViewRect(cam->transform().position(), cam->viewHeight(), cam->aspect(), margin);
}

engine::Rect ViewRect(glm::vec3 at, float viewHeight, float aspect, float margin) {
  // The camera's width is its view height times its aspect (Camera::viewWidth).
  const float w = viewHeight * aspect - 2 * margin, h = viewHeight - 2 * margin;
  return {at.x - w / 2, at.y - h / 2, std::max(w, 0.0f), std::max(h, 0.0f)};
}

std::vector<engine::Rect> WorldRectsOf(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  std::vector<engine::Rect> out;
  WorldRectsOf(objects, out);
  return out;
}

void WorldRectsOf(const std::vector<engine::Ref<engine::GameObject>>& objects, std::vector<engine::Rect>& out) {
  out.clear();
  for (const auto& ref : objects) {
    engine::GameObject* g = ref.get();
    if (!g || !g->activeInHierarchy()) continue;
    auto* rect = g->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    glm::vec3 corners[4];
    rect->worldCorners(corners);
    glm::vec2 lo{corners[0].x, corners[0].y}, hi = lo;
    for (const glm::vec3& p : corners) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  }
}

}  // namespace game
