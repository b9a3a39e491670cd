/*
 * Converts a point from the node's own space to world space, which the engine's pixel test
 * expects.
 */
#include "native/transparent_hit_test.h"

#include "engine/hit_test.h"

namespace native {

bool isTransparentAt(const engine::Node& node, const engine::Vec2& localPoint,
                     std::uint8_t threshold) {
    return engine::isTransparentAt(node, node.convertToWorldSpace(localPoint), threshold);
}

}  // namespace native
