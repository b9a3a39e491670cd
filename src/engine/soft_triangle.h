#pragma once
// Turned pictures on a software frame (RGBA32): a textured quad cut into the triangles
// (0, 1, 2) and (0, 2, 3) and blended as SDL's software renderer draws SDL_RenderGeometry, pixel
// for pixel (its fixed-point edges with the top-left rule, nearest texel, the colour modulating
// it and SDL_BLENDMODE_BLEND / _ADD as its generic blitter rounds them), without its per-pixel
// format decoding and divisions: particles and turned sprites cost a fraction of SDL's time.
//
//   if (!blendSoftQuad(image, surface, clip, corners, additive))
//       ...  // SDL_RenderGeometry draws it (a colour that differs between corners)

#include <SDL.h>

#include "engine/image.h"

namespace engine {

// Whether blendSoftQuad draws these corners: not when their colours differ, a texture
// coordinate lies outside 0..1 (SDL refuses those) or a corner lies thousands of pixels off the
// frame.
bool softQuadDrawable(const SDL_Vertex corners[4]);

// Blends the quad `corners` (frame positions, texture coordinates in 0..1 of `picture`, one
// colour) onto the frame inside `clip` (within the frame); false, and nothing drawn, when it is
// not softQuadDrawable.
bool blendSoftQuad(const Image& picture, SDL_Surface* frame, const SDL_Rect& clip,
                   const SDL_Vertex corners[4], bool additive);

}  // namespace engine
