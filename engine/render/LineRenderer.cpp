/*
 * Draws a line through a list of points as flat quads, solid or dashed, with width and colour
 * blending from start to end. Draw first brings the points into world space, then measures the
 * running length at each one. Dashes, widths and colours are all placed by that length, and the
 * finished triangles go out in one batch.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Angles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  // The upper limit keeps a stray index from growing the list beyond 4097 points.
  if (index < 0 || index > 4096) return;
  // A gap is filled with the new position: setting index 5 in a list of two makes points 2 to 5
  // equal. The zero-length segments between them are skipped in Draw.
  if (size_t(index) >= positions.size()) positions.resize(size_t(index) + 1, position);
  positions[size_t(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && size_t(index) < positions.size() ? positions[size_t(index)] : glm::vec3(0);
}

void LineRenderer::Draw(RenderContext& ctx) {
  const size_t n = positions.size();
  if (n < 2) return;
  std::vector<glm::vec2>& world = world_;
  world.resize(n);
  if (useWorldSpace) {
    for (size_t i = 0; i < n; ++i) world[i] = {positions[i].x, positions[i].y};
  } else {
    glm::vec3 pos, scale;
    float rot = 0;
    // Local points are scaled first, then turned, then moved; their z is ignored.
    ctx.DrawnPose(transform(), pos, rot, scale);
    const float c = std::cos(rot * kDegToRad), s = std::sin(rot * kDegToRad);
    for (size_t i = 0; i < n; ++i) {
      const float x = positions[i].x * scale.x, y = positions[i].y * scale.y;
      world[i] = {pos.x + x * c - y * s, pos.y + x * s + y * c};
    }
  }
  // Width and colour follow the point's share of the whole length.
  std::vector<float>& along = along_;
  // Running length from the first point: (0, 0), (3, 4), (3, 10) give 0, 5, 11.
  along.assign(n, 0);
  for (size_t i = 1; i < n; ++i) {
    const glm::vec2 d = world[i] - world[i - 1];
    along[i] = along[i - 1] + std::sqrt(d.x * d.x + d.y * d.y);
  }
  const float total = along[n - 1];
  std::vector<SDL_Vertex>& vertices = ctx.Scratch();
  vertices.reserve((n - 1) * 6);
  auto vertex = [&](glm::vec2 p, SDL_Color col) {
    const glm::vec2 px = ctx.WorldToPixel({p.x, p.y, 0});
    return SDL_Vertex{{px.x, px.y}, col, {0, 0}};
  };
  // One quad from the point at distance d0 along the line to the one at d1 (same segment i).
  auto piece = [&](size_t i, float d0, float d1) {
    const glm::vec2 a = world[i], b = world[i + 1];
    const glm::vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding points have no direction, and the normal below would divide by zero. An empty
    // span comes from a dash that ends before this segment begins.
    if (len <= 0 || d1 <= d0) return;
    const glm::vec2 normal{-d.y / len, d.x / len};
    const glm::vec2 p0 = a + d * ((d0 - along[i]) / len), p1 = a + d * ((d1 - along[i]) / len);
    const float t0 = total > 0 ? d0 / total : 0, t1 = total > 0 ? d1 / total : 1;
    // The width is split evenly to both sides of the line through the normal.
    const float w0 = (startWidth + (endWidth - startWidth) * t0) * widthMultiplier;
    const float w1 = (startWidth + (endWidth - startWidth) * t1) * widthMultiplier;
    const SDL_Color c0 = RenderContext::ToSdl(Color::Lerp(startColor, endColor, t0));
    const SDL_Color c1 = RenderContext::ToSdl(Color::Lerp(startColor, endColor, t1));
    const SDL_Vertex a0 = vertex(p0 - normal * (w0 / 2), c0), a1 = vertex(p0 + normal * (w0 / 2), c0);
    const SDL_Vertex b0 = vertex(p1 - normal * (w1 / 2), c1), b1 = vertex(p1 + normal * (w1 / 2), c1);
    vertices.insert(vertices.end(), {a0, b0, b1, a0, b1, a1});
  };
  const int count = std::min(dashes, 256);  // a wild authored count must not stall the frame
  // A period of 0 means a solid line: no dashes, a negative count, or a line without length.
  const float period = count > 0 && total > 0 ? total / float(count) : 0;
  // The dash pattern runs on across corners. With a total of 10 and 2 dashes the period is 5, so 0
  // to 2.5 and 5 to 7.5 are drawn. A segment from 4 to 10 starts its search at 0, drops that dash
  // as already over, and draws 5 to 7.5.
  for (size_t i = 0; i + 1 < n; ++i) {
    if (period <= 0) {
      piece(i, along[i], along[i + 1]);
      continue;
    }
    // The first half of every period is drawn, as a dash texture repeated along the line.
    for (float start = std::floor(along[i] / period) * period; start < along[i + 1]; start += period)
      piece(i, std::max(start, along[i]), std::min(start + period / 2, along[i + 1]));
  }
  ctx.DrawTriangles(vertices, nullptr);
}

REGISTER_TYPE(LineRenderer, WorldDrawable) {
  t.field("positions", &LineRenderer::positions);
  t.field("startWidth", &LineRenderer::startWidth);
  t.field("endWidth", &LineRenderer::endWidth);
  t.field("startColor", &LineRenderer::startColor);
  t.field("endColor", &LineRenderer::endColor);
  t.field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.field("widthMultiplier", &LineRenderer::widthMultiplier);
  t.field("dashes", &LineRenderer::dashes);
}

}  // namespace engine
