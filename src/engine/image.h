#pragma once
// A picture in memory: RGBA8888, rows from the top, straight (not premultiplied) alpha.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: r, g, b, a

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // Alpha at pixel (x, y), y counted from the top; 0 outside the picture.
    std::uint8_t alphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
    const std::uint8_t* pixel(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Converts premultiplied colour to straight colour in place (and back).
void unpremultiplyAlpha(std::span<std::uint8_t> rgba);
void premultiplyAlpha(std::vector<std::uint8_t>& rgba);

}  // namespace engine
