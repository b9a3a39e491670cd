#include "toolkit/saved_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/canvas.h"
#include "engine/log.h"
#include "engine/render_texture.h"

namespace G {

int saveLookImages(engine::Node& node, const std::vector<std::string>& names) {
    if (names.empty()) {
        return 0;
    }
    const int width = static_cast<int>(std::lround(canvasSize.width));
    const int height = static_cast<int>(std::lround(canvasSize.height));
    auto target = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
    if (target) {
        // The node as it stands on the screen, cut to the canvas: its parent's place (a scene
        // root at 0 or at the canvas origin) less the canvas origin.
        const engine::Vec2 position = node.getPosition();
        engine::Vec2 offset = -canvasOrigin;
        if (const engine::Node* parent = node.getParent()) {
            offset = offset + parent->convertToWorldSpace({0.0f, 0.0f});
        }
        node.setPosition(position + offset);
        target->beginWithClear(engine::Color4B(0, 0, 0, 0));
        target->drawNode(node);
        target->end();
        node.setPosition(position);
    } else {
        engine::log("saveLookImages: the canvas is not set");
    }
    int written = 0;
    for (const std::string& name : names) {
        if (target && !target->saveToFile(name).empty()) {
            engine::log("--------------save %s Succeed!-----------", name.c_str());
            ++written;
        } else {
            engine::log("--------------save %s Fail!--------------", name.c_str());
        }
    }
    return written;
}

engine::ImageBounds savedLookBounds() {
    // Looks of another device class may be read (the desktop player switches classes over one
    // writable folder): none saves more than the tablet frame's long side.
    constexpr float kLargestLookSide = 2048.0f;
    const float pixelsPerPoint = canvasScaleFactor > 0.0f ? 1.0f / canvasScaleFactor : 1.0f;
    const auto side = [pixelsPerPoint](float points) {
        return static_cast<std::uint32_t>(
            std::lround(std::max({kLargestLookSide, points, points * pixelsPerPoint})));
    };
    return {side(canvasSize.width), side(canvasSize.height)};
}

std::size_t savedLookMaxBytes() {
    const engine::ImageBounds bounds = savedLookBounds();
    return std::size_t{4} * bounds.maxWidth * bounds.maxHeight + (std::size_t{1} << 20);
}

}  // namespace G
