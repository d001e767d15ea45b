#include "engine/render/ClipTriangles.h"

#include <cmath>

namespace engine {

namespace {

struct Point {
  float x, y, r, g, b, a, u, v;
};

Point FromVertex(const SDL_Vertex& s) {
  return {s.position.x,     s.position.y,     float(s.color.r), float(s.color.g),
          float(s.color.b), float(s.color.a), s.tex_coord.x,    s.tex_coord.y};
}

SDL_Vertex ToVertex(const Point& p) {
  auto byte = [](float c) { return Uint8(std::lround(c < 0 ? 0 : c > 255 ? 255 : c)); };
  return {{p.x, p.y}, {byte(p.r), byte(p.g), byte(p.b), byte(p.a)}, {p.u, p.v}};
}

Point Lerp(const Point& a, const Point& b, float t) {
  auto l = [t](float p, float q) { return p + (q - p) * t; };
  return {l(a.x, b.x), l(a.y, b.y), l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a), l(a.u, b.u), l(a.v, b.v)};
}

// One edge of the area: keeps the side where `inside` holds (Sutherland-Hodgman).
template <class Distance>
int ClipEdge(const Point* in, int n, Point* out, Distance distance) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Point& a = in[i];
    const Point& b = in[(i + 1) % n];
    const float da = distance(a), db = distance(b);
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) out[m++] = Lerp(a, b, da / (da - db));
  }
  return m;
}

// Longest edge handed on: SDL 2.26's software triangle code overflows its fixed-point sums
// for triangles much bigger than this and then reads outside the texture.
constexpr float kMaxEdge = 384;

float EdgeLength2(const Point& a, const Point& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Splits a big triangle at its edges' middles, each part with the same texture mapping.
void Emit(const Point& a, const Point& b, const Point& c, std::vector<SDL_Vertex>& out, int depth = 0) {
  const float longest = std::fmax(EdgeLength2(a, b), std::fmax(EdgeLength2(b, c), EdgeLength2(c, a)));
  if (longest <= kMaxEdge * kMaxEdge || depth >= 12) {
    out.push_back(ToVertex(a));
    out.push_back(ToVertex(b));
    out.push_back(ToVertex(c));
    return;
  }
  const Point ab = Lerp(a, b, 0.5f), bc = Lerp(b, c, 0.5f), ca = Lerp(c, a, 0.5f);
  Emit(a, ab, ca, out, depth + 1);
  Emit(ab, b, bc, out, depth + 1);
  Emit(ca, bc, c, out, depth + 1);
  Emit(ab, bc, ca, out, depth + 1);
}

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

}  // namespace

void ClipTriangles(const SDL_Vertex* in, int count, SDL_FPoint size, std::vector<SDL_Vertex>& out) {
  for (int t = 0; t + 3 <= count; t += 3) {
    const SDL_Vertex* tri = in + t;
    if (!Finite(tri[0]) || !Finite(tri[1]) || !Finite(tri[2])) continue;
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      const SDL_FPoint& p = tri[k].position;
      inside = inside && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
    }
    if (inside) {
      Emit(FromVertex(tri[0]), FromVertex(tri[1]), FromVertex(tri[2]), out);
      continue;
    }
    // A triangle cut by four edges has at most seven corners.
    Point a[9], b[9];
    for (int k = 0; k < 3; ++k) a[k] = FromVertex(tri[k]);
    int n = 3;
    n = ClipEdge(a, n, b, [](const Point& p) { return p.x; });
    n = ClipEdge(b, n, a, [&](const Point& p) { return size.x - p.x; });
    n = ClipEdge(a, n, b, [](const Point& p) { return p.y; });
    n = ClipEdge(b, n, a, [&](const Point& p) { return size.y - p.y; });
    for (int k = 1; k + 1 < n; ++k) Emit(a[0], a[k], a[k + 1], out);
  }
}

}  // namespace engine
