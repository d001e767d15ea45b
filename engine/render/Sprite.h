#pragma once
// A picture of the built assets, by resource path: content "Art/Bomb" is the PNG the build
// makes from content/Art/Bomb.svg (<assets>/Art/Bomb.png). The pixels stay in memory (for
// the size and for emitting particles from the picture's shape); the GPU texture is made
// the first time a renderer draws it. pixelsPerUnit maps pixels to world units.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FieldCodec.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class MagnifiedPicture;
class Resources;
struct MagnifiedView;

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // Takes the surface (converted to RGBA32); a null surface makes an empty 0x0 sprite.
  Sprite(SDL_Surface* surface, std::string name, float pixelsPerUnit = kDefaultPixelsPerUnit);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // The sprite at a resource path, loaded once per engine. Null when the path is unsafe or
  // there is no readable PNG; `error` then says why, and nothing is logged.
  static std::shared_ptr<Sprite> Load(Resources& resources, const std::string& path,
                                      float pixelsPerUnit = kDefaultPixelsPerUnit, std::string* error = nullptr);
  // The same on the running engine, logging a line when it fails.
  static std::shared_ptr<Sprite> Find(const std::string& path);
  // A soft round dot, white with alpha falling off to the edge, one world unit across:
  // the default particle.
  static std::shared_ptr<Sprite> SoftDot(Resources& resources);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  glm::vec2 worldSize() const;
  // The decoded pixels. A sprite loaded from a file decodes it when first needed (its texture,
  // its alpha) and lets the pixels go once its texture is made: the texture holds the picture.
  SDL_Surface* surface() const;
  bool pixelsInMemory() const { return surface_ != nullptr; }

  // Alpha (0..255) of a pixel, top-left origin; 0 outside the picture.
  std::uint8_t AlphaAt(int x, int y) const;
  // The pixels at least half opaque (computed on first use): where shaped emission starts.
  const std::vector<glm::ivec2>& opaquePixels() const;

  // The texture for this renderer, made on first use; null without pixels or renderer.
  SDL_Texture* Texture(SDL_Renderer* renderer);
  // On the software renderer, the picture scaled once to where it is drawn several times its
  // size (see MagnifiedPicture); made again when that changes. Its pixels stay in memory
  // meanwhile (the picture is small next to what it covers). `opaque`: copy without blending.
  // `plain`: drawn untinted and unfaded.
  SDL_Texture* MagnifiedTexture(SDL_Renderer* renderer, const MagnifiedView& view, bool plain, bool& opaque);
  // Frees every sprite texture made for a renderer that is going away.
  static void ReleaseTextures(SDL_Renderer* renderer);

 private:
  void DropTexture();
  void DropTextures();
  bool EnsurePixels() const;

  std::string name_;
  std::string file_;  // empty for a sprite made from pixels in code
  mutable SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureOwner_ = nullptr;
  std::unique_ptr<MagnifiedPicture> magnified_;
  mutable std::vector<glm::ivec2> opaque_;
  mutable bool opaqueBuilt_ = false;
};

// Authored as a resource path ("Art/Bomb") or {"path": "Art/Bomb", "pixelsPerUnit": 200};
// null for none.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx);
  static void Copy(std::shared_ptr<Sprite>& dst, const std::shared_ptr<Sprite>& src, CloneContext&) { dst = src; }
};

}  // namespace engine
