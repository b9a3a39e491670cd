#pragma once
// Scaling an RGBA32 picture to another size, whole or a part of the result at a time, with the
// same pixels as SDL_SoftStretchLinear (its vector paths: SSE2, NEON) and SDL_SoftStretch give
// for the whole. Each destination pixel reads at most two source rows and two source columns,
// fixed by its own row and column, so a part scaled alone is exactly that part of the whole,
// and a change to a few source pixels reaches a known part of the result (stretchReach).
//
//   const StretchSize size{srcW, srcH, dstW, dstH};
//   stretchPart(src, srcPitch, dst, dstPitch, size, SDL_Rect{0, 0, dstW, dstH}, true);
//   const SDL_Rect again = stretchReach(size, changedInSource, true);
//   stretchPart(src, srcPitch, dst, dstPitch, size, again, true);

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>

namespace engine {

struct StretchSize {
    int srcW = 0;
    int srcH = 0;
    int dstW = 0;
    int dstH = 0;
};

// Writes the destination pixels inside `part` (within dstW x dstH) from the srcW x srcH source,
// rows from the top, `linear` (bilinear) or nearest.
void stretchPart(const std::uint8_t* src, std::size_t srcPitch, std::uint8_t* dst,
                 std::size_t dstPitch, const StretchSize& size, const SDL_Rect& part, bool linear);

// The destination pixels that read any source pixel inside `changed` (source pixels, clipped
// to the source); empty (w or h 0) when none do.
SDL_Rect stretchReach(const StretchSize& size, const SDL_Rect& changed, bool linear);

}  // namespace engine
