#include "engine/render/Drawable.h"

#include "engine/core/Angles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipTriangles.h"
#include "engine/render/MagnifiedPicture.h"
#include "engine/render/Sprite.h"

// Bodies are drawn where they are between two physics steps.
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kDefaultViewHeight = 10;

struct Pose {
  glm::vec3 position;
  float rotation;
  glm::vec3 scale;
};

// Composes the chain the way Transform does, replacing any body's pose on the way.
Pose DrawnPoseOf(const Transform& t, float alpha) {
  if (const auto* body = t.gameObject().GetComponent<Rigidbody2D>()) {
    glm::vec2 p{0, 0};
    float degrees = 0;
    // False when the body is not in the world (yet): the transform is the pose then.
    if (body->InterpolatedPose(alpha, p, degrees)) return {{p.x, p.y, t.position().z}, degrees, t.lossyScale()};
  }
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose parent = DrawnPoseOf(*t.parent(), alpha);
  const glm::vec3& local = t.localPosition();
  const glm::vec2 r = Rotate({local.x * parent.scale.x, local.y * parent.scale.y}, parent.rotation);
  return {{parent.position.x + r.x, parent.position.y + r.y, parent.position.z + local.z * parent.scale.z},
          parent.rotation + t.localRotation(),
          parent.scale * t.localScale()};
}

}  // namespace

glm::vec2 RenderContext::viewCenter() const {
  if (!camera) return {0, 0};
  const glm::vec3 p = camera->transform().position();
  return {p.x, p.y};
}

float RenderContext::viewHeight() const { return camera ? camera->viewHeight() : kDefaultViewHeight; }

float RenderContext::viewWidth() const {
  return screen.y > 0 ? viewHeight() * float(screen.x) / float(screen.y) : viewHeight() * 16.0f / 9.0f;
}

float RenderContext::pixelsPerUnit() const {
  const float h = viewHeight();
  return h != 0 ? float(screen.y) / h : 0;
}

glm::vec2 RenderContext::WorldToPixel(const glm::vec3& world) const {
  const glm::vec2 c = viewCenter();
  const float w = viewWidth(), h = viewHeight();
  if (w == 0 || h == 0) return {0, 0};
  const float nx = (world.x - c.x) / w + 0.5f, ny = (world.y - c.y) / h + 0.5f;
  return {nx * float(screen.x), (1 - ny) * float(screen.y)};  // SDL rows run downwards
}

glm::vec3 RenderContext::PixelToWorld(const glm::vec2& pixel) const {
  const glm::vec2 c = viewCenter();
  if (screen.x <= 0 || screen.y <= 0) return {c.x, c.y, 0};
  const float nx = pixel.x / float(screen.x) - 0.5f, ny = 0.5f - pixel.y / float(screen.y);
  return {c.x + nx * viewWidth(), c.y + ny * viewHeight(), 0};
}

void RenderContext::DrawnPose(const Transform& t, glm::vec3& position, float& rotationDeg, glm::vec3& scale) const {
  const Pose p = DrawnPoseOf(t, alpha);
  position = p.position;
  rotationDeg = p.rotation;
  scale = p.scale;
}

SDL_Color RenderContext::ToSdl(const Color& color) {
  auto byte = [](float v) { return Uint8(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void RenderContext::DrawQuad(SDL_Texture* texture, const glm::vec2 corners[4], const Color& color,
                             const glm::vec4& uv) const {
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = WorldToPixel({corners[i].x, corners[i].y, 0});
  DrawPixelQuad(texture, px, color, uv);
}

namespace {

// An upright rectangle in pixels (edges along the axes), so it can be drawn as a plain copy.
bool IsUpright(const glm::vec2 c[4]) {
  constexpr float e = 0.01f;
  auto same = [](float a, float b) { return std::fabs(a - b) <= e; };
  return same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x) &&
         !same(c[0].x, c[1].x) && !same(c[0].y, c[3].y);
}

// SDL's software triangles sample a texture with a rounding that drops single-pixel columns
// (the dot of an "i" goes missing), so upright quads there are drawn as copies, pixel for
// pixel as a window draws them.
void CopyUpright(SDL_Renderer* sdl, SDL_Texture* texture, const glm::vec2 c[4], SDL_Color color, const glm::vec4& uv) {
  const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
  const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  if (!texture) {
    SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(sdl, &dst);
    return;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
  const float u0 = std::min(uv.x, uv.z), u1 = std::max(uv.x, uv.z);
  const float v0 = std::min(uv.y, uv.w), v1 = std::max(uv.y, uv.w);
  // The picture's left edge is drawn on the right when either the quad or the uv is mirrored.
  const bool flipX = (c[1].x < c[0].x) != (uv.x > uv.z);
  const bool flipY = (c[0].y < c[3].y) != (uv.y > uv.w);
  // Whole texels: a part cut out of a magnified picture is widened to its texel edges, and
  // the destination with it, so the picture stays where it was.
  const float s0 = u0 * float(tw), s1 = u1 * float(tw), t0 = v0 * float(th), t1 = v1 * float(th);
  const float is0 = std::floor(s0 + 1e-3f), is1 = std::ceil(s1 - 1e-3f);
  const float it0 = std::floor(t0 + 1e-3f), it1 = std::ceil(t1 - 1e-3f);
  if (is1 <= is0 || it1 <= it0 || s1 <= s0 || t1 <= t0) return;
  const float kx = dst.w / (s1 - s0), ky = dst.h / (t1 - t0);
  SDL_FRect wide = dst;
  const float left = (flipX ? is1 - s1 : s0 - is0) * kx, right = (flipX ? s0 - is0 : is1 - s1) * kx;
  const float above = (flipY ? it1 - t1 : t0 - it0) * ky, below = (flipY ? t0 - it0 : it1 - t1) * ky;
  wide.x -= left;
  wide.w += left + right;
  wide.y -= above;
  wide.h += above + below;
  const SDL_Rect src{int(is0), int(it0), int(is1 - is0), int(it1 - it0)};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyExF(sdl, texture, &src, &wide, 0, nullptr, SDL_RendererFlip(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// The triangles of one quad: two, or on the software renderer a fan of four around the
// middle (it draws two triangles forming an upright rectangle as a plain copy and loses a
// quarter turn of the picture; a fan is drawn as it is). Returns the vertex count.
int QuadVertices(SDL_Vertex out[12], const glm::vec2 corners[4], SDL_Color color, const glm::vec4& uv, bool software) {
  const SDL_FPoint tex[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, color, tex[i]};
  if (!software) {
    const SDL_Vertex list[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    std::copy(list, list + 6, out);
    return 6;
  }
  const SDL_Vertex mid{{(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2},
                       color,
                       {(uv.x + uv.z) / 2, (uv.y + uv.w) / 2}};
  const SDL_Vertex list[12] = {v[0], v[1], mid, v[1], v[2], mid, v[2], v[3], mid, v[3], v[0], mid};
  std::copy(list, list + 12, out);
  return 12;
}

}  // namespace

void RenderContext::DrawPixelQuad(SDL_Texture* texture, const glm::vec2 corners[4], const Color& color,
                                  const glm::vec4& uv) const {
  if (!sdl || color.a <= 0) return;
  if (software && IsUpright(corners)) {
    // A copy reaching far past the target (a backdrop seen from close up) crashes SDL's
    // software renderer: only the part on screen is copied.
    glm::vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
    glm::vec4 q = uv;
    if (ClipUpright(c, q) < 0) return;
    CopyUpright(sdl, texture, c, ToSdl(color), q);
    return;
  }
  SDL_Vertex v[12];
  DrawTriangles(v, QuadVertices(v, corners, ToSdl(color), uv, software), texture);
}

void RenderContext::DrawSprite(Sprite& sprite, const glm::vec2 corners[4], const Color& color,
                               const glm::vec4& uv) const {
  if (!sdl || color.a <= 0) return;
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = WorldToPixel({corners[i].x, corners[i].y, 0});
  // Screen pixels per picture pixel, across and down.
  const float across = std::fabs(px[1].x - px[0].x) / std::max(1e-6f, std::fabs(uv.z - uv.x) * float(sprite.width()));
  const float down = std::fabs(px[3].y - px[0].y) / std::max(1e-6f, std::fabs(uv.w - uv.y) * float(sprite.height()));
  if (software && IsUpright(px) && across >= 4 && down >= 4) {
    glm::vec2 c[4] = {px[0], px[1], px[2], px[3]};
    glm::vec4 q = uv;
    if (ClipUpright(c, q) < 0) return;
    // The whole pixels the quad covers on screen; the picture is sampled at their centres.
    const int x0 = std::max(0, int(std::lround(std::min(c[0].x, c[1].x))));
    const int x1 = std::min(screen.x, int(std::lround(std::max(c[0].x, c[1].x))));
    const int y0 = std::max(0, int(std::lround(std::min(c[0].y, c[3].y))));
    const int y1 = std::min(screen.y, int(std::lround(std::max(c[0].y, c[3].y))));
    if (x1 <= x0 || y1 <= y0) return;
    MagnifiedView view;
    view.x = x0;
    view.y = y0;
    view.w = x1 - x0;
    view.h = y1 - y0;
    view.left = c[0].x;
    view.right = c[1].x;
    view.u0 = q.x;
    view.u1 = q.z;
    view.top = c[0].y;
    view.bottom = c[3].y;
    view.v0 = q.w;
    view.v1 = q.y;
    const SDL_Color tint = ToSdl(color);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    bool opaque = false;
    if (SDL_Texture* texture = sprite.MagnifiedTexture(sdl, view, plain, opaque)) {
      const SDL_Rect dst{x0, y0, view.w, view.h};
      SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(texture, tint.a);
      SDL_SetTextureBlendMode(texture, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(sdl, texture, nullptr, &dst);
      return;
    }
  }
  DrawQuad(sprite.Texture(sdl), corners, color, uv);
}

void RenderContext::AppendQuad(std::vector<SDL_Vertex>& out, const glm::vec2 corners[4], SDL_Color color,
                               const glm::vec4& uv) const {
  SDL_Vertex v[12];
  const int count = QuadVertices(v, corners, color, uv, software);
  out.insert(out.end(), v, v + count);
}

std::vector<SDL_Vertex>& RenderContext::Scratch() const {
  static std::vector<SDL_Vertex> fallback;  // a context made by hand (tests) has no renderer buffer
  std::vector<SDL_Vertex>& v = vertexScratch ? *vertexScratch : fallback;
  v.clear();
  return v;
}

int RenderContext::ClipUpright(glm::vec2 c[4], glm::vec4& uv) const {
  // SDL's software renderer crashes on textured triangles reaching far past the target
  // (a backdrop seen from close up), so an upright quad is cut to the screen, its texture
  // coordinates with it. Corners: 0 and 1 share uv.w, 2 and 3 share uv.y; 0 and 3 share uv.x.
  auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x)) return 0;
  const float margin = 2;
  const float left = -margin, right = float(screen.x) + margin, top = -margin, bottom = float(screen.y) + margin;
  const float x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[3].y;
  if (std::max(x0, x1) <= left || std::min(x0, x1) >= right || std::max(y0, y1) <= top || std::min(y0, y1) >= bottom)
    return -1;
  if (x0 == x1 || y0 == y1) return 1;
  auto cut = [](float a, float b, float lo, float hi, float ua, float ub, float& na, float& nb, float& nua,
                float& nub) {
    na = std::clamp(a, lo, hi);
    nb = std::clamp(b, lo, hi);
    nua = ua + (ub - ua) * (na - a) / (b - a);
    nub = ua + (ub - ua) * (nb - a) / (b - a);
  };
  float nx0, nx1, u0, u1, ny0, ny1, v0, v1;
  cut(x0, x1, left, right, uv.x, uv.z, nx0, nx1, u0, u1);
  cut(y0, y1, top, bottom, uv.w, uv.y, ny0, ny1, v0, v1);
  c[0] = {nx0, ny0};
  c[1] = {nx1, ny0};
  c[2] = {nx1, ny1};
  c[3] = {nx0, ny1};
  uv = {u0, v1, u1, v0};
  return 1;
}

void RenderContext::DrawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) const {
  DrawTriangles(vertices.data(), int(vertices.size()), texture);
}

void RenderContext::DrawTriangles(const SDL_Vertex* vertices, int count, SDL_Texture* texture) const {
  count = count / 3 * 3;
  if (!sdl || count <= 0) return;
  if (software) {
    // The software renderer must only see what is on screen (see ClipTriangles.h).
    static std::vector<SDL_Vertex> clipped;  // the main thread's, reused every draw
    clipped.clear();
    ClipTriangles(vertices, count, {float(screen.x), float(screen.y)}, clipped);
    if (!clipped.empty()) SDL_RenderGeometry(sdl, texture, clipped.data(), int(clipped.size()), nullptr, 0);
    return;
  }
  SDL_RenderGeometry(sdl, texture, vertices, count, nullptr, 0);
}

}  // namespace engine
