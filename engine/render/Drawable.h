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
class Sprite;
class Transform;

// What a drawable needs for one frame. Without a camera the view is the default one:
// centred on the origin, 10 units high.
struct RenderContext {
  SDL_Renderer* sdl = nullptr;
  const Camera* camera = nullptr;
  glm::ivec2 screen{0, 0};  // renderer output, pixels
  float alpha = 0;          // how far between the last two physics steps, for smooth bodies
  bool software = false;    // SDL's software renderer (headless frames, fallback window)
  // The renderer's vertex buffer, kept between frames; batches borrow it through Scratch().
  std::vector<SDL_Vertex>* vertexScratch = nullptr;

  // World point to window pixel (top-left origin, as SDL draws).
  glm::vec2 WorldToPixel(const glm::vec3& world) const;
  // Window pixel (top-left origin) back to the world plane z = 0.
  glm::vec3 PixelToWorld(const glm::vec2& pixel) const;
  // Pixels per world unit of the view.
  float pixelsPerUnit() const;

  // World pose of a transform as drawn: bodies (and their children) are interpolated.
  void DrawnPose(const Transform& t, glm::vec3& position, float& rotationDeg, glm::vec3& scale) const;

  // A quad given by four world corners (bottom-left, bottom-right, top-right, top-left).
  // uv is {u of the left edge, v of the top edge, u of the right edge, v of the bottom
  // edge}, v running down the image as stored; swapped values mirror the picture. A null
  // texture draws a solid colour.
  void DrawQuad(SDL_Texture* texture, const glm::vec2 corners[4], const Color& color,
                const glm::vec4& uv = {0, 0, 1, 1}) const;
  // A sprite's picture on such a quad. On the software renderer a picture drawn upright at
  // four times its size or more (a small soft backdrop over the whole window) is drawn from a
  // texture prepared once for where it lands (see MagnifiedPicture); less magnified pictures
  // would need one nearly the frame's size, and are drawn as any other.
  void DrawSprite(Sprite& sprite, const glm::vec2 corners[4], const Color& color,
                  const glm::vec4& uv = {0, 0, 1, 1}) const;
  // The same with corners already in window pixels (screen-space UI).
  void DrawPixelQuad(SDL_Texture* texture, const glm::vec2 corners[4], const Color& color,
                     const glm::vec4& uv = {0, 0, 1, 1}) const;
  // Adds a textured quad (corners in window pixels, same order and uv as DrawQuad) to a
  // triangle list, for drawing many quads in one batch.
  // Software renderer only: cuts an upright quad (pixel corners, texture coordinates) to the
  // screen. 1 when it was upright, 0 when it is turned (left as it is), -1 when nothing of it
  // is on screen.
  int ClipUpright(glm::vec2 c[4], glm::vec4& uv) const;
  void AppendQuad(std::vector<SDL_Vertex>& out, const glm::vec2 corners[4], SDL_Color color,
                  const glm::vec4& uv = {0, 0, 1, 1}) const;
  // Triangles in window pixels, three vertices each, alpha-blended.
  void DrawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) const;
  void DrawTriangles(const SDL_Vertex* vertices, int count, SDL_Texture* texture) const;
  // An empty vertex list whose storage lasts from frame to frame, for one batch at a time
  // (build it, draw it; nothing drawn in between may borrow it).
  std::vector<SDL_Vertex>& Scratch() const;

  // Colour as SDL's vertices carry it (0..255 per channel, clamped).
  static SDL_Color ToSdl(const Color& color);

  // View of the camera (or the default view).
  glm::vec2 viewCenter() const;
  float viewHeight() const;
  float viewWidth() const;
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
