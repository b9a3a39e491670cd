#pragma once
// Picture-accurate hit tests: how opaque a node tree is drawn at a point, from the pictures'
// CPU copies (no rendering). Sprites, labels, colour layers and progress bars count; hidden
// nodes do not, and each picture's alpha is scaled by its cascaded opacity.

#include <cstdint>

#include "engine/node.h"

namespace engine {

// The largest drawn alpha (0..255) of the node and its visible descendants at a world point.
std::uint8_t drawnAlphaAt(const Node& node, const Vec2& worldPoint);

// True when nothing of the node tree is drawn at the world point with an alpha above
// `threshold`.
inline bool isTransparentAt(const Node& node, const Vec2& worldPoint, std::uint8_t threshold = 0) {
    return drawnAlphaAt(node, worldPoint) <= threshold;
}

}  // namespace engine
