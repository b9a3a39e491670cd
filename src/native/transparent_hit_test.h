#pragma once

// Whether a node's drawn pixel under a point is transparent: the alpha of the pictures (the
// textures' CPU copies), labels and colour layers of the node and its visible descendants,
// after their cascaded opacity.

#include <cstdint>

#include "engine/math.h"
#include "engine/node.h"

namespace native {

// Alpha (0-255, after opacity) at or below which a pixel counts as transparent.
inline constexpr std::uint8_t kTransparentAlpha = 16;

// True when nothing drawn by the node or its visible descendants at `localPoint` (node space)
// is more opaque than the threshold.
bool isTransparentAt(const engine::Node& node, const engine::Vec2& localPoint,
                     std::uint8_t threshold = kTransparentAlpha);

}  // namespace native
