/*
 * Loads sprites lazily and hands out their textures and pixels. Load reads only the size from the
 * PNG header and caches the sprite; EnsurePixels decodes the file when a texture, an alpha value
 * or a magnified picture first needs it. Texture frees the decoded pixels after upload if the file
 * can supply them again. Sprites holding textures sit in a shared registry, through which
 * ReleaseTextures drops those of one renderer.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MagnifiedPicture.h"

namespace engine {

namespace {

// Texture and MagnifiedTexture add a sprite here, DropTexture takes it out. The pointers are not
// owning, so a sprite must leave the set before it dies.
std::unordered_set<Sprite*>& spritesWithTextures() {
  // Never freed: a sprite held by some static may be destroyed after every other static.
  static auto* live = new std::unordered_set<Sprite*>;
  return *live;
}

void EnsureImageLoader() {
  static bool done = false;
  if (done) return;
  // Set before the attempt, so a failure is logged once and not repeated for each picture.
  done = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) LogError("sprites: PNG loading unavailable: ", IMG_GetError());
}

// An opaque PNG decodes to RGB24; its bytes are spread to RGBA32 here rather than by SDL's
// general converter, a large piece of code that the browser compiles on its first use,
// which would otherwise be for the boot frame's picture.
SDL_Surface* OpaqueToRgba32(SDL_Surface* surface) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by each surface's own pitch because they may be padded: three RGB24 pixels
    // fill 9 bytes, but the row can take 12.
    const auto* from = static_cast<const std::uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    auto* to = static_cast<std::uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch);
    for (int x = 0; x < surface->w; ++x, from += 3, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 0xff;
    }
  }
  if (locked) SDL_UnlockSurface(surface);
  return out;
}

// Takes ownership of the surface: the result is either the same one or a new one, with the old one
// freed even when converting fails. Null passes straight through.
SDL_Surface* ToRgba32(SDL_Surface* surface, const std::string& name) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = surface->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_HasColorKey(surface)
                               ? OpaqueToRgba32(surface)
                               : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!converted) LogError("sprite ", name, ": cannot convert its pixels: ", SDL_GetError());
  return converted;
}

// The size a PNG file declares in its header, without decoding it; false when the file is
// not a PNG.
bool PngSize(const std::string& file, int& width, int& height) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return false;
  // Enough for the 8 signature bytes, the first chunk's length and type (type at 12), then width
  // at 16 and height at 20, both big-endian: 00 00 01 00 reads as 256.
  unsigned char h[24] = {};
  const bool read = SDL_RWread(in, h, 1, sizeof h) == sizeof h;
  SDL_RWclose(in);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!read || !std::equal(kSignature, kSignature + 8, h) || !std::equal(h + 12, h + 16, "IHDR")) return false;
  auto be32 = [&](int at) {
    return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) | (std::uint32_t(h[at + 2]) << 8) |
           std::uint32_t(h[at + 3]);
  };
  const std::uint32_t w = be32(16), hgt = be32(20);
  // Bounds the size before it is narrowed to int; an empty or oversized picture counts as
  // unreadable.
  if (w == 0 || hgt == 0 || w > 16384 || hgt > 16384) return false;
  width = int(w);
  height = int(hgt);
  return true;
}

std::string CacheKey(const std::string& path, float pixelsPerUnit) {
  std::string key = "sprite:" + path;
  // The scale is part of the identity, so one picture at two scales gives two sprites. The default
  // scale adds no suffix.
  if (pixelsPerUnit != Sprite::kDefaultPixelsPerUnit) key += "@" + std::to_string(pixelsPerUnit);
  return key;
}

}  // namespace

// Owns the surface from here on. With a null surface the size stays unset, and Load fills it in. A
// scale that is zero, negative or NaN becomes the default.
Sprite::Sprite(SDL_Surface* surface, std::string name, float pixelsPerUnit)
    : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit) {
  surface_ = ToRgba32(surface, name_);
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Sprite::~Sprite() {
  DropTextures();
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Sprite::surface() const {
  EnsurePixels();
  return surface_;
}

// Makes surface_ present if it can. A sprite without a file has nothing to decode from, so false
// is final for it; a failed decode is not remembered and the next call tries again.
bool Sprite::EnsurePixels() const {
  if (surface_) return true;
  if (file_.empty()) return false;
  EnsureImageLoader();
  surface_ = ToRgba32(IMG_Load(file_.c_str()), name_);
  // The header's size has already been given out and bounds the pixel lookups, so a picture of
  // another size is refused.
  if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
    LogError("sprite ", name_, ": ", file_, " changed size while the game ran; its new pixels are not used");
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  } else if (!surface_) {
    LogError("sprite ", name_, ": cannot decode ", file_, ": ", IMG_GetError());
  }
  return surface_ != nullptr;
}
glm::vec2 Sprite::worldSize() const { return glm::vec2(float(width()), float(height())) / pixelsPerUnit_; }

// Outside the picture, or when the pixels cannot be had, the answer is 0, fully transparent. May
// decode the file again after an upload freed the pixels.
std::uint8_t Sprite::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !EnsurePixels()) return 0;
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
  return row[size_t(x) * 4 + 3];  // RGBA32 keeps its bytes in R, G, B, A order
}

const std::vector<glm::ivec2>& Sprite::opaquePixels() const {
  if (!opaqueBuilt_) {
    // Set before the scan, so a picture with no pixel of alpha 128 or more is not scanned again at
    // each call.
    opaqueBuilt_ = true;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        if (AlphaAt(x, y) >= 128) opaque_.push_back({x, y});
  }
  return opaque_;
}

SDL_Texture* Sprite::Texture(SDL_Renderer* renderer) {
  if (!renderer || width_ <= 0 || height_ <= 0) return nullptr;
  if (texture_ && textureOwner_ == renderer) return texture_;
  // Only one plain texture is kept: asking with another renderer replaces it. This also erases the
  // registry entry, so the insert has to come after.
  DropTexture();
  if (!EnsurePixels()) return nullptr;
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!texture_) {
    LogError("sprite ", name_, ": cannot make a texture: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  textureOwner_ = renderer;
  spritesWithTextures().insert(this);
  // The texture holds the picture now; a sprite that can read its file again frees the copy.
  if (!file_.empty()) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return texture_;
}

// Null makes RenderContext::DrawSprite fall back to the plain texture. The early returns leave
// `opaque` untouched, so the caller must initialise it. Unlike Texture, this keeps the decoded
// pixels for the next view.
SDL_Texture* Sprite::MagnifiedTexture(SDL_Renderer* renderer, const MagnifiedView& view, bool plain, bool& opaque) {
  if (!renderer || width_ <= 0 || height_ <= 0) return nullptr;
  if (magnified_ && magnified_->owner() && magnified_->owner() != renderer) magnified_->Drop();
  if (!EnsurePixels()) return nullptr;
  if (!magnified_) magnified_ = std::make_unique<MagnifiedPicture>();
  SDL_Texture* texture = magnified_->For(renderer, surface_, view, plain);
  if (texture) spritesWithTextures().insert(this);
  opaque = magnified_->opaque();
  return texture;
}

void Sprite::DropTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureOwner_ = nullptr;
  // The sprite stays registered while its magnified picture still belongs to a renderer, or
  // ReleaseTextures would miss that one.
  if (!magnified_ || !magnified_->owner()) spritesWithTextures().erase(this);
}

void Sprite::DropTextures() {
  // Goes first, because DropTexture looks at the magnified picture's owner to decide whether the
  // sprite leaves the registry.
  if (magnified_) magnified_->Drop();
  DropTexture();
}

void Sprite::ReleaseTextures(SDL_Renderer* renderer) {
  // Collected first, since DropTextures erases from the set and would invalidate the iterator of a
  // loop over it.
  std::vector<Sprite*> owned;
  for (Sprite* s : spritesWithTextures())
    if (s->textureOwner_ == renderer || (s->magnified_ && s->magnified_->owner() == renderer)) owned.push_back(s);
  for (Sprite* s : owned) s->DropTextures();
}

std::shared_ptr<Sprite> Sprite::Load(Resources& resources, const std::string& path, float pixelsPerUnit,
                                     std::string* error) {
  if (!Resources::IsSafePath(path)) {
    if (error) *error = "sprite path '" + path + "' is not a valid resource path";
    return nullptr;
  }
  // Written as !(x > 0) so that NaN is refused too; isfinite catches infinity.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
    if (error) *error = "sprite '" + path + "': pixelsPerUnit must be a positive number";
    return nullptr;
  }
  const std::string file = resources.AssetFile(path + ".png");
  auto sprite = resources.Cached<Sprite>(CacheKey(path, pixelsPerUnit), [&]() -> std::shared_ptr<Sprite> {
    // Only the size now: the pixels are decoded when the texture is made (one picture at a
    // time, freed once uploaded) or when something asks for them.
    int w = 0, h = 0;
    if (!PngSize(file, w, h)) return nullptr;
    // Built without pixels; the size and file set next let EnsurePixels decode it later.
    auto made = std::make_shared<Sprite>(nullptr, path, pixelsPerUnit);
    made->width_ = w;
    made->height_ = h;
    made->file_ = file;
    return made;
  });
  if (!sprite && error) *error = "no sprite at '" + path + "' (" + file + ")";
  return sprite;
}

// Without a running engine this gives null silently; a failed load is logged.
std::shared_ptr<Sprite> Sprite::Find(const std::string& path) {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  std::string error;
  auto sprite = Load(e->resources(), path, kDefaultPixelsPerUnit, &error);
  if (!sprite) LogError(error);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::SoftDot(Resources& resources) {
  static const std::string kKey = "sprite:#soft-dot";  // asked by every particle system each frame
  return resources.Cached<Sprite>(kKey, [] {
    constexpr int kSize = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::shared_ptr<Sprite>();
    for (int y = 0; y < kSize; ++y) {
      auto* row = static_cast<std::uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres mapped to -1..1: column 0 gives 0.5 / 64 * 2 - 1, about -0.98.
        const float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
        const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        // Full strength from a = 0.4 up, that is, within 0.6 of the radius.
        const float soft = std::min(1.0f, a * 2.5f);  // a solid middle that fades out at the rim
        std::uint8_t* p = row + size_t(x) * 4;
        p[0] = p[1] = p[2] = 255;
        // Smoothstep eases both ends of the fade: soft = 0.5 gives 0.25 * 2 = 0.5, an alpha of
        // 128.
        p[3] = std::uint8_t(std::lround(soft * soft * (3 - 2 * soft) * 255));
      }
    }
    // 64 pixels at 64 per unit make the dot one world unit wide. It has no file, so its surface is
    // kept after upload.
    return std::make_shared<Sprite>(s, "#soft-dot", float(kSize));
  });
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out,
                                               LoadContext& ctx) {
  // Cleared first, so every failure leaves no sprite; a JSON null is valid and means the same.
  out = nullptr;
  if (j.is_null()) return true;
  std::string path;
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
    path = j["path"].get<std::string>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "path") continue;
      if (it.key() != "pixelsPerUnit") {
        ctx.Error("a sprite has no field '" + it.key() + "' (fields: path, pixelsPerUnit)");
        return false;
      }
      ctx.Push("pixelsPerUnit");
      const bool ok = FieldCodec<float>::Read(it.value(), pixelsPerUnit, ctx);
      // Popped before the result is checked, so the context's path stays balanced on failure as
      // well.
      ctx.Pop();
      if (!ok) return false;
    }
  } else {
    ctx.Error("expected the resource path of a sprite (\"Art/Bomb\") or {\"path\": ..., \"pixelsPerUnit\": ...}");
    return false;
  }
  std::string error;
  out = Sprite::Load(ctx.resources(), path, pixelsPerUnit, &error);
  if (!out) {
    ctx.Error(error);
    return false;
  }
  return true;
}

}  // namespace engine
