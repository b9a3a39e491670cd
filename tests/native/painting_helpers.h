#pragma once

// Pictures and pixel reads for the painting tests.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace painting_test {

using Rgba = std::array<std::uint8_t, 4>;

// A w x h picture of one straight colour.
inline engine::Image solid(int w, int h, Rgba c) {
    engine::Image image(w, h);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        for (std::size_t k = 0; k < 4; ++k) {
            image.pixels[i + k] = c[k];
        }
    }
    return image;
}

inline std::shared_ptr<engine::Sprite> spriteOf(engine::Image image) {
    return engine::Sprite::createWithTexture(engine::Texture::create(std::move(image)));
}

// Pixel (x, y), rows from the top, of the premultiplied canvas.
inline Rgba canvasAt(engine::RenderTexture& rt, int x, int y) {
    const std::uint8_t* p = rt.getCanvas().pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Pixel (x, y), rows from the top, of the surface's texture (straight alpha).
inline Rgba textureAt(engine::RenderTexture& rt, int x, int y) {
    const std::uint8_t* p = rt.getTexture()->getImage().pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// How many canvas pixels have an alpha of at least `alpha`.
inline int countAlphaAtLeast(engine::RenderTexture& rt, std::uint8_t alpha) {
    const engine::Image& canvas = rt.getCanvas();
    int n = 0;
    for (std::size_t i = 3; i < canvas.pixels.size(); i += 4) {
        n += canvas.pixels[i] >= alpha ? 1 : 0;
    }
    return n;
}

}  // namespace painting_test
