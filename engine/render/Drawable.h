#pragma once
// Something the renderer draws. World drawables are drawn sorted by sorting layer, then
// order; UI drawables are skipped by that pass and drawn by their canvas, in hierarchy order.
#include <SDL.h>

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

class Camera;
class Transform;

struct RenderContext {
  SDL_Renderer* sdl = nullptr;
  const Camera* camera = nullptr;
  glm::ivec2 screen{0, 0};
  float alpha = 0;  // how far between the last two physics steps, for smooth bodies

  // World point to window pixel (top-left origin, as SDL draws).
  glm::vec2 WorldToPixel(const glm::vec3& world) const;
  // World pose of a transform as drawn: bodies (and their children) are interpolated.
  void DrawnPose(const Transform& t, glm::vec3& position, float& rotationDeg, glm::vec3& scale) const;
  // A quad given by four world corners (bottom-left, bottom-right, top-right, top-left).
  void DrawQuad(SDL_Texture* texture, const glm::vec2 corners[4], const Color& color,
                const glm::vec4& uv = {0, 0, 1, 1}) const;
  void DrawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) const;
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual bool isUI() const { return false; }
  virtual int sortingLayerIndex() const { return 0; }
  virtual int sortingOrder() const { return 0; }
  virtual void Draw(RenderContext& ctx) = 0;
};

}  // namespace engine
