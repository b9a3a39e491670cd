#pragma once
// Where the game's frame shows on a larger or differently shaped surface (the frame turned
// sideways, a resized window): the largest box of the frame's shape centred on the surface,
// with bars on the two other sides, and the mapping of surface points into the frame.

#include "engine/math.h"

namespace native {

struct Viewport {
    float x = 0;      // left edge on the surface, whole pixels, y down
    float y = 0;      // top edge
    float scale = 1;  // surface pixels per frame pixel

    bool operator==(const Viewport&) const = default;
};

// The frame fitted into the surface, keeping its shape; the box is centred and starts on a
// whole pixel. A frame equal to the surface gives {0, 0, 1}.
Viewport fitViewport(const engine::Size& surface, const engine::Size& frame);

// A surface pixel as a frame pixel (outside the frame on the bars).
engine::Vec2 surfaceToFrame(const Viewport& viewport, const engine::Vec2& surfacePoint);

// Frame pixels (y down) to surface pixels: applied after the design-to-frame mapping.
engine::AffineTransform frameToSurface(const Viewport& viewport);

}  // namespace native
