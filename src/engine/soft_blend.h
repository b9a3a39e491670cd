#pragma once
// Rows of straight-alpha RGBA pixels blended onto a software frame, as SDL_BLENDMODE_BLEND and
// _ADD do with a colour modulating the source, rounded to the nearest step:
//
//   blend:    d = (s * a + d * (255 - a) + 127) / 255 per colour, d.a = a + d.a * (255 - a) / 255
//   additive: d = min(255, d + s * a / 255) per colour, d.a kept
//
// (s and a already multiplied by the colour, each product rounded the same way). A clear pixel
// leaves the frame as it is and an opaque one replaces it, exactly.
//
// Three paths give the same bytes: plain scalar code (any processor, the browser), SSE2
// (every x86-64 processor) and AVX2 (chosen at run time where the processor has it). The vector
// paths divide by 255 as (t + 128 + ((t + 128) >> 8)) >> 8 in 16-bit lanes, which equals
// (t + 127) / 255 for every t a blend can make.

#include <SDL.h>

#include <cstdint>

namespace engine {

enum class BlendPath { Scalar, Sse2, Avx2 };

// Blends `count` pixels onto `d`: source pixel i at s + i * step * 4 (step 1, -1 for a mirrored
// row, 0 for one colour), modulated by `mod` (r, g, b, a) unless the row is plain.
using BlendRowFunction = void (*)(const std::uint8_t* s, std::uint8_t* d, int count,
                                  const std::uint8_t mod[4]);

struct BlendRows {
    // [tinted][additive][step + 1]
    BlendRowFunction rows[2][2][3];
};

// The functions of one path; null when this build or this processor does not have it.
const BlendRows* blendRows(BlendPath path);
// The path blendRowFor gives: the fastest this processor has, unless useBlendPath chose another.
BlendPath currentBlendPath();
// Makes blendRowFor give a path (for comparing them); false, and nothing changes, when it is
// missing.
bool useBlendPath(BlendPath path);

// The current path's function for rows of a kind; `color` is the modulating colour (all 255:
// plain), passed to it as `mod`.
BlendRowFunction blendRowFor(int step, SDL_Color color, bool additive);

}  // namespace engine
