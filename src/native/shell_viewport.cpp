/*
 * Computes where a frame sits on a surface and converts points between the two; surfaceToFrame and
 * frameToSurface are inverse mappings built from the same viewport.
 */
#include "native/shell_viewport.h"

#include <algorithm>
#include <cmath>

namespace native {

Viewport fitViewport(const engine::Size& surface, const engine::Size& frame) {
    // An empty size yields the default viewport, whose scale of 1 keeps surfaceToFrame's division
    // valid.
    if (frame.width <= 0 || frame.height <= 0 || surface.width <= 0 || surface.height <= 0) {
        return {};
    }
    // The tighter axis decides: a 640x960 frame on a 960x640 surface gets min(1.5, 0.667), so x =
    // 267 and y = 0.
    const float scale = std::min(surface.width / frame.width, surface.height / frame.height);
    return {std::round((surface.width - frame.width * scale) / 2),
            std::round((surface.height - frame.height * scale) / 2), scale};
}

engine::Vec2 surfaceToFrame(const Viewport& viewport, const engine::Vec2& surfacePoint) {
    return {(surfacePoint.x - viewport.x) / viewport.scale,
            (surfacePoint.y - viewport.y) / viewport.scale};
}

engine::AffineTransform frameToSurface(const Viewport& viewport) {
    return {viewport.scale, 0, 0, viewport.scale, viewport.x, viewport.y};
}

}  // namespace native
