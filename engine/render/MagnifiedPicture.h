#pragma once
// SDL's software renderer scales a picture on every draw, through a temporary the size of what
// it draws, and blends it even when it is opaque: a small soft backdrop drawn over the whole
// window (the boot frame's glow) cost more than everything else in the frame, time and memory.
// A picture drawn four times its size or more on that renderer is therefore prepared here, once per
// place it is drawn, over exactly the pixels it covers and in the frame's own pixel format:
// an opaque one drawn as it is, at twice its own density, for SDL to stretch straight into the
// frame; any other at the drawn size, for a copy.
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Where a picture lands: the screen pixels it covers (x, y, w, h), two edges of the quad
// across (`left`, `right`) and down (`top`, `bottom`) in screen pixels, and the picture's
// coordinates there (0..1, v running down the file): u0 at `left`, u1 at `right`, v0 at
// `top`, v1 at `bottom`. Either edge of a pair may be the greater; swapped coordinates mirror.
struct MagnifiedView {
  int x = 0, y = 0, w = 0, h = 0;
  float left = 0, right = 0, top = 0, bottom = 0;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  bool operator==(const MagnifiedView&) const = default;
};

class MagnifiedPicture {
 public:
  MagnifiedPicture() = default;
  ~MagnifiedPicture();
  MagnifiedPicture(const MagnifiedPicture&) = delete;
  MagnifiedPicture& operator=(const MagnifiedPicture&) = delete;

  // The picture (an RGBA32 surface) scaled for the view on this renderer, made again only
  // when the view, the picture, the renderer or `plain` changed; null when it cannot be made.
  // `plain`: drawn untinted and unfaded. The texture is drawn over the view's pixels.
  SDL_Texture* For(SDL_Renderer* renderer, SDL_Surface* picture, const MagnifiedView& view, bool plain);
  // Every pixel of the picture is opaque, so it can be copied without blending.
  bool opaque() const { return opaque_; }
  SDL_Renderer* owner() const { return owner_; }
  void Drop();

  // Bilinear scaling of an RGBA32 picture to the view's pixels (pixel centres sampled, the
  // picture's edge pixels repeated beyond it), written as 32-bit pixels with the given
  // channel shifts (a negative alpha shift: no alpha channel).
  static void Scale(const SDL_Surface& picture, const MagnifiedView& view, int rShift, int gShift, int bShift,
                    int aShift, void* pixels, int pitch);

 private:
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  const SDL_Surface* picture_ = nullptr;
  MagnifiedView view_;
  bool opaque_ = false;
  bool stretched_ = false;  // smaller than the view, stretched by SDL when drawn
};

}  // namespace engine
