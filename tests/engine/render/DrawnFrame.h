#pragma once
// Reading back what a headless drawn frame put on screen (540 x 960, kScreen: the drawing
// does not care which way up the screen is; the test camera shows 10 world units of
// height, so 96 pixels a unit, the origin at pixel 270, 480).
#include <SDL.h>

#include <ostream>
#include <string>

#include "engine/platform/HeadlessBackend.h"
#include "support/TestGame.h"

namespace render_test {

inline constexpr glm::ivec2 kScreen{540, 960};

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
  return o << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A pixel of an RGBA32 surface, top-left origin.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
  SDL_Surface* rgba =
      s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  Rgba c{p[0], p[1], p[2], p[3]};
  if (rgba != s) SDL_FreeSurface(rgba);
  return c;
}

inline SDL_Surface* Drawn(testing_support::TestGame& g) {
  return dynamic_cast<engine::HeadlessBackend&>(g.engine().backend()).surface();
}

// The pixel where a world point lands under the test camera.
inline Rgba WorldPixel(testing_support::TestGame& g, float x, float y) {
  return PixelAt(Drawn(g), int(270 + 96 * x), int(480 - 96 * y));
}

inline const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// A black-backed camera at the origin, 10 units high, followed by the test's objects.
inline std::string SceneWith(const std::string& objects) {
  return R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]})" +
         (objects.empty() ? std::string() : ", " + objects) + "]}";
}

}  // namespace render_test
