#pragma once
// Triangles made safe for SDL's software renderer (headless frames): its textured-triangle
// code overflows for big triangles (a background on a 1080 x 1920 screen) and then reads
// outside the texture, so it gets only the part on screen, in pieces of bounded size.
#include <SDL.h>

#include <vector>

namespace engine {

// Appends to `out` the triangles of `in` (a list of whole triangles) clipped to the rectangle
// from (0, 0) to `size`, with colour and texture coordinates interpolated along the cut.
// Triangles with an edge longer than a few hundred pixels are split, with the same mapping;
// a triangle wholly outside, or not finite, is dropped.
void ClipTriangles(const SDL_Vertex* in, int count, SDL_FPoint size, std::vector<SDL_Vertex>& out);

}  // namespace engine
