/*
 * Feeds triangles to engine::ClipTriangles with a 1000 x 1000 screen and checks the triangle list
 * it appends to `out`. The first test compares the area left on screen, then walks each output
 * corner to see that it lies on screen and that its edge is short. The second checks that texture
 * coordinates still match positions after a cut.
 */
#include "engine/render/ClipTriangles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

SDL_Vertex V(float x, float y, float u = 0, float v = 0) { return {{x, y}, {255, 255, 255, 255}, {u, v}}; }

// Half the cross product of two sides, made positive so that winding does not matter. An
// incomplete triple at the end is left out.
float Area(const std::vector<SDL_Vertex>& t) {
  float sum = 0;
  for (size_t i = 0; i + 3 <= t.size(); i += 3) {
    const SDL_FPoint a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

TEST(ClipTriangles, KeepsWhatIsOnScreenInPiecesTheSoftwareRendererCanDraw) {
  // Half off the left: the part beyond x = 0 is a right triangle with legs of 500, so 125000 goes.
  const struct {
    const char* name;
    std::vector<SDL_Vertex> in;
    float area;  // of what is left on a 1000 x 1000 screen
  } cases[] = {
      {"inside and small", {V(10, 10), V(110, 10), V(10, 110)}, 5000},
      {"inside and big", {V(0, 0), V(1000, 0), V(0, 1000)}, 500000},
      {"half off the left", {V(-500, 0), V(500, 0), V(500, 1000)}, 500000 - 125000},
      {"far off every side", {V(-1e6f, -1e6f), V(1e6f, -1e6f), V(0, 1e6f)}, 1000000},
      {"wholly outside", {V(-10, -10), V(-5, -10), V(-5, -5)}, 0},
      {"not finite", {V(NAN, 0), V(10, 0), V(0, 10)}, 0},
  };
  for (const auto& c : cases) {
    std::vector<SDL_Vertex> out;
    engine::ClipTriangles(c.in.data(), int(c.in.size()), {1000, 1000}, out);
    EXPECT_NEAR(Area(out), c.area, c.area * 1e-4 + 1e-3) << c.name;
    for (size_t i = 0; i < out.size(); ++i) {
      const SDL_FPoint p = out[i].position;
      EXPECT_TRUE(p.x >= -1e-3 && p.y >= -1e-3 && p.x <= 1000.001f && p.y <= 1000.001f) << c.name;
      // The third corner pairs with the first of its own triangle: i = 5 gives 3.
      const SDL_FPoint q = out[i % 3 == 2 ? i - 2 : i + 1].position;
      EXPECT_LE(std::hypot(p.x - q.x, p.y - q.y), 400.0f) << c.name << ": pieces stay small";
    }
  }
}

TEST(ClipTriangles, TextureCoordinatesFollowTheCut) {
  // A square's lower-left half with u = x / 200: cut at x = 100, the new corner maps to u = 0.5.
  const std::vector<SDL_Vertex> in = {V(-100, 0, 0, 0), V(100, 0, 1, 0), V(100, 100, 1, 1)};
  std::vector<SDL_Vertex> out;
  engine::ClipTriangles(in.data(), 3, {1000, 1000}, out);
  ASSERT_FALSE(out.empty());
  for (const SDL_Vertex& v : out) EXPECT_NEAR(v.tex_coord.x, (v.position.x + 100) / 200, 1e-5);
}

}  // namespace
