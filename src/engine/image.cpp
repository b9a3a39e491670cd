/*
 * Converts RGBA pixels in place between premultiplied and straight alpha, rounding to nearest.
 */
#include "engine/image.h"

namespace engine {

void unpremultiplyAlpha(std::span<std::uint8_t> rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Alpha 0 would divide by zero, and alpha 255 changes nothing.
        if (a == 0 || a == 255)
            continue;
        for (size_t k = 0; k < 3; ++k) {
            // Colour 50 at alpha 100 gives (12750 + 50) / 100 = 128. Colour above its alpha would
            // exceed 255, hence the clamp.
            const unsigned v = (rgba[i + k] * 255u + a / 2) / a;
            rgba[i + k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

void premultiplyAlpha(std::vector<std::uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255)
            continue;
        for (size_t k = 0; k < 3; ++k) {
            rgba[i + k] = static_cast<std::uint8_t>((rgba[i + k] * a + 127u) / 255u);
        }
    }
}

}  // namespace engine
