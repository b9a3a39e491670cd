/*
 * Passes a surface's drawing calls on to a render texture and measures how much of its canvas is
 * transparent. beginWithClear, drawNode and end are forwarded as they come, so keeping them in
 * order is up to the caller. The measurement only reads the alpha bytes.
 */
#include "native/desktop_drawing_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace native {

std::shared_ptr<DesktopDrawingSurface> DesktopDrawingSurface::create(int width, int height) {
    auto texture = engine::RenderTexture::create(width, height);
    if (!texture) {
        engine::log("drawing surface: cannot make a %dx%d surface", width, height);
        return nullptr;
    }
    return std::make_shared<DesktopDrawingSurface>(std::move(texture));
}

DesktopDrawingSurface::DesktopDrawingSurface(std::shared_ptr<engine::RenderTexture> texture)
    : _texture(std::move(texture)) {}

void DesktopDrawingSurface::clear(const engine::Color4B& color) {
    _texture->clear(color);
}

void DesktopDrawingSurface::beginWithClear(const engine::Color4B& color) {
    _texture->beginWithClear(color);
}

void DesktopDrawingSurface::drawNode(engine::Node& node) {
    _texture->drawNode(node);
}

void DesktopDrawingSurface::end() {
    _texture->end();
}

std::shared_ptr<engine::Sprite> DesktopDrawingSurface::getSprite() const {
    return _texture->getSprite();
}

float DesktopDrawingSurface::getPercentageTransparent(float threshold) {
    const engine::Image& canvas = _texture->getCanvas();
    return transparentShare(canvas.pixels.data(), canvas.pixels.size() / 4, threshold);
}

float transparentShare(const std::uint8_t* rgba, std::size_t pixelCount, float threshold) {
    // No pixels count as fully transparent, which also avoids a division by zero.
    if (pixelCount == 0) {
        return 1.0f;
    }
    // Alpha at or below this counts as transparent: the threshold to the nearest alpha level,
    // so 0.1 takes in what one dab of a 90 % eraser leaves (26 of 255).
    const float share = threshold > 0.0f ? std::min(threshold, 1.0f) : 0.0f;  // NaN: 0
    // The share is clamped first, so the level fits a byte: 0.5 gives 127.5, rounded to 128, and 0
    // counts only pixels with alpha 0.
    const auto maxAlpha = static_cast<std::uint8_t>(std::lround(share * 255.0f));
    std::size_t transparent = 0;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        transparent += rgba[i * 4 + 3] <= maxAlpha ? 1 : 0;
    }
    // Dividing as doubles keeps large counts exact; a float holds every whole number only up to
    // 16,777,216.
    return static_cast<float>(static_cast<double>(transparent) / static_cast<double>(pixelCount));
}

}  // namespace native
