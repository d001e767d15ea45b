#include "engine/render/MagnifiedPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One axis of the scaling: for each drawn pixel, the two picture pixels around its centre
// and the weight of the second (0..256).
struct Tap {
  int first, second;
  std::uint16_t weight;
};

void Taps(std::vector<Tap>& out, int start, int count, float edge0, float edge1, float t0, float t1, int size) {
  out.resize(size_t(count));
  const float span = edge1 - edge0;
  for (int i = 0; i < count; ++i) {
    const float centre = float(start + i) + 0.5f;
    const float t = span != 0 ? t0 + (t1 - t0) * (centre - edge0) / span : t0;
    const float at = std::clamp(t * float(size) - 0.5f, 0.0f, float(size - 1));
    const int first = std::min(int(at), size - 1);
    const int second = std::min(first + 1, size - 1);
    out[size_t(i)] = {first, second, std::uint16_t(std::lround((at - float(first)) * 256))};
  }
}

// Blends two rows of bytes: (a * (256 - w) + b * w) / 256, rounded. Written over whole
// blocks of 16 so the compiler makes vector code of it.
void BlendRows(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint16_t w,
               std::uint8_t* __restrict out, size_t bytes) {
  const std::uint16_t wa = std::uint16_t(256 - w);
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16)
    for (size_t k = 0; k < 16; ++k) out[i + k] = std::uint8_t((std::uint16_t(a[i + k] * wa + b[i + k] * w) + 128) >> 8);
  for (; i < bytes; ++i) out[i] = std::uint8_t((std::uint16_t(a[i] * wa + b[i] * w) + 128) >> 8);
}

// Where each channel of an RGBA32 pixel (as read into a 32-bit word) goes in the output.
struct Shifts {
  int r, g, b, a;
  bool same;  // the output is RGBA32 too
};

std::uint32_t Repack(std::uint32_t rgba, const Shifts& s) {
  if (s.same) return rgba;
  std::uint8_t c[4];
  std::memcpy(c, &rgba, 4);
  std::uint32_t v = (std::uint32_t(c[0]) << s.r) | (std::uint32_t(c[1]) << s.g) | (std::uint32_t(c[2]) << s.b);
  if (s.a >= 0) v |= std::uint32_t(c[3]) << s.a;
  return v;
}

bool Opaque(const SDL_Surface& picture) {
  for (int y = 0; y < picture.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(picture.pixels) + size_t(y) * size_t(picture.pitch);
    for (int x = 0; x < picture.w; ++x)
      if (row[size_t(x) * 4 + 3] != 255) return false;
  }
  return true;
}

// The format the renderer draws into: the window's, or the offscreen frame's (RGBA32, see
// HeadlessBackend) when it has no window. A picture in another format is still drawn right,
// only converted on each copy.
Uint32 FrameFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 offscreen = SDL_PIXELFORMAT_RGBA32;
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : offscreen;
  return format != Uint32(SDL_PIXELFORMAT_UNKNOWN) ? format : offscreen;
}

// The shift of an 8-bit channel's mask; -1 for none, -2 for a mask that is not 8 bits.
int ShiftOf(Uint32 mask) {
  if (mask == 0) return -1;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return mask == 0xff ? shift : -2;
}

}  // namespace

MagnifiedPicture::~MagnifiedPicture() { Drop(); }

void MagnifiedPicture::Drop() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
  picture_ = nullptr;
}

void MagnifiedPicture::Scale(const SDL_Surface& picture, const MagnifiedView& view, int rShift, int gShift, int bShift,
                             int aShift, void* pixels, int pitch) {
  if (view.w <= 0 || view.h <= 0 || picture.w <= 0 || picture.h <= 0) return;
  std::vector<Tap> columns, rows;
  Taps(columns, view.x, view.w, view.left, view.right, view.u0, view.u1, picture.w);
  Taps(rows, view.y, view.h, view.top, view.bottom, view.v0, view.v1, picture.h);
  // Each picture row used is scaled across once, into the output's byte order; two are kept.
  const size_t rowBytes = size_t(view.w) * 4;
  std::uint32_t probe = 0;
  const std::uint8_t bytes[4] = {1, 2, 3, 4};
  std::memcpy(&probe, bytes, 4);
  const std::uint32_t asRgba32 = (1u << rShift) | (2u << gShift) | (3u << bShift) | (aShift >= 0 ? 4u << aShift : 0);
  const Shifts shifts{rShift, gShift, bShift, aShift, asRgba32 == probe};
  std::vector<std::uint8_t> across[2] = {std::vector<std::uint8_t>(rowBytes), std::vector<std::uint8_t>(rowBytes)};
  int held[2] = {-1, -1};
  auto scaledRow = [&](int sourceRow, int keep) -> const std::uint8_t* {
    for (int k = 0; k < 2; ++k)
      if (held[k] == sourceRow) return across[k].data();
    const int slot = held[0] == keep ? 1 : 0;
    held[slot] = sourceRow;
    const auto* src = static_cast<const std::uint8_t*>(picture.pixels) + size_t(sourceRow) * size_t(picture.pitch);
    auto* out = reinterpret_cast<std::uint32_t*>(across[slot].data());
    for (size_t i = 0; i < columns.size(); ++i) {
      const Tap& c = columns[i];
      std::uint32_t p, q;
      std::memcpy(&p, src + size_t(c.first) * 4, 4);
      std::memcpy(&q, src + size_t(c.second) * 4, 4);
      // Two channels at a time, each in 16 bits of its own: no product reaches the next.
      const std::uint32_t w = c.weight, wa = 256 - w, m = 0x00ff00ffu, half = 0x00800080u;
      const std::uint32_t even = (((p & m) * wa + (q & m) * w + half) >> 8) & m;
      const std::uint32_t odd = (((p >> 8) & m) * wa + ((q >> 8) & m) * w + half) & ~m;
      out[i] = Repack(even | odd, shifts);
    }
    return across[slot].data();
  };
  for (int j = 0; j < view.h; ++j) {
    const Tap& r = rows[size_t(j)];
    auto* out = static_cast<std::uint8_t*>(pixels) + size_t(j) * size_t(pitch);
    const std::uint8_t* a = scaledRow(r.first, -1);
    if (r.weight == 0 || r.second == r.first) {
      std::memcpy(out, a, rowBytes);
      continue;
    }
    const std::uint8_t* b = scaledRow(r.second, r.first);
    BlendRows(a, b, r.weight, out, rowBytes);
  }
}

SDL_Texture* MagnifiedPicture::For(SDL_Renderer* renderer, SDL_Surface* picture, const MagnifiedView& view,
                                   bool plain) {
  if (!renderer || !picture || picture->format->format != SDL_PIXELFORMAT_RGBA32 || view.w <= 0 || view.h <= 0 ||
      picture->w <= 0 || picture->h <= 0)
    return nullptr;
  const bool samePicture = picture_ == picture && owner_ == renderer;
  const bool opaque = samePicture ? opaque_ : Opaque(*picture);
  // An opaque picture is kept in the frame's format; one with alpha keeps it.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (opaque) {
    const Uint32 frame = FrameFormat(renderer);
    if (SDL_BYTESPERPIXEL(frame) == 4 && !SDL_ISPIXELFORMAT_FOURCC(frame)) format = frame;
  }
  // Drawn as it is, an opaque picture in the frame's format is stretched by SDL straight into
  // the frame, with no temporary: it is kept at twice its own density over the pixels it
  // covers, each pixel sampled where SDL's stretch puts it, and SDL draws the rest. Otherwise
  // (see-through, tinted or faded) it is kept at the size it is drawn and copied.
  const bool stretched = opaque && plain && format != Uint32(SDL_PIXELFORMAT_ARGB8888);
  int w = view.w, h = view.h;
  if (stretched) {
    const float across =
        std::fabs(view.right - view.left) / std::max(1e-6f, std::fabs(view.u1 - view.u0) * float(picture->w));
    const float down =
        std::fabs(view.bottom - view.top) / std::max(1e-6f, std::fabs(view.v1 - view.v0) * float(picture->h));
    w = std::clamp(int(std::ceil(2 * float(view.w) / std::max(across, 1.0f))), 1, view.w);
    h = std::clamp(int(std::ceil(2 * float(view.h) / std::max(down, 1.0f))), 1, view.h);
  }
  if (texture_ && samePicture && view_ == view && stretched_ == stretched) return texture_;
  int hadW = 0, hadH = 0;
  Uint32 had = 0;
  if (!texture_ || owner_ != renderer || SDL_QueryTexture(texture_, &had, nullptr, &hadW, &hadH) != 0 || hadW != w ||
      hadH != h || had != format) {
    Drop();
    texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      LogError("sprite: cannot make a ", w, " x ", h, " texture: ", SDL_GetError());
      return nullptr;
    }
  }
  owner_ = renderer;
  picture_ = picture;
  view_ = view;
  opaque_ = opaque;
  stretched_ = stretched;
  int r = -2, g = -2, b = -2, a = -1;
  if (SDL_PixelFormat* f = SDL_AllocFormat(format)) {
    r = ShiftOf(f->Rmask);
    g = ShiftOf(f->Gmask);
    b = ShiftOf(f->Bmask);
    a = ShiftOf(f->Amask);
    SDL_FreeFormat(f);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (r < 0 || g < 0 || b < 0 || a < -1 || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    LogError("sprite: cannot fill a scaled texture: ", SDL_GetError());
    Drop();
    return nullptr;
  }
  // The texture's pixels as screen pixels of a screen the texture's size over the view.
  MagnifiedView fill = view;
  const float sx = float(w) / float(view.w), sy = float(h) / float(view.h);
  fill.x = 0;
  fill.y = 0;
  fill.w = w;
  fill.h = h;
  fill.left = (view.left - float(view.x)) * sx;
  fill.right = (view.right - float(view.x)) * sx;
  fill.top = (view.top - float(view.y)) * sy;
  fill.bottom = (view.bottom - float(view.y)) * sy;
  Scale(*picture, fill, r, g, b, a, pixels, pitch);
  SDL_UnlockTexture(texture_);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  return texture_;
}

}  // namespace engine
