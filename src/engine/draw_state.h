#pragma once

// What a parent hands down to its children while drawing: the cascaded opacity and colour and
// the blend mode. The Renderer itself belongs to the media part of the engine; the scene graph
// only passes a reference to it through visit() and draw().

#include <cstdint>

#include "engine/math.h"

namespace engine {

class Renderer;

// Blend factors, with the values of the GL constants that particle files use.
struct BlendFunc {
    static constexpr std::uint32_t ZERO = 0;
    static constexpr std::uint32_t ONE = 1;
    static constexpr std::uint32_t SRC_ALPHA = 770;
    static constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 771;
    static constexpr std::uint32_t DST_COLOR = 774;

    std::uint32_t src = SRC_ALPHA;
    std::uint32_t dst = ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const = default;
    constexpr bool isAdditive() const { return dst == ONE; }

    static constexpr BlendFunc alpha() { return {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc premultiplied() { return {ONE, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {SRC_ALPHA, ONE}; }
};

struct DrawState {
    float opacity = 1.0f;            // 0..1, the product of the node's and its ancestors'
    Color3B color = Color3B::WHITE;  // component-wise product, 255 = unchanged
    BlendFunc blend = BlendFunc::alpha();
};

}  // namespace engine
