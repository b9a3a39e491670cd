#include "native/transparent_hit_test.h"

#include "engine/color_layer.h"
#include "engine/sprite.h"

namespace native {

namespace {

bool drawsOpaqueAt(const engine::Node& node, const engine::Vec2& world, float threshold) {
    const engine::Vec2 local = node.convertToNodeSpace(world);
    const float opacity = node.getDisplayedOpacity();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        if (static_cast<float>(sprite->alphaAt(local)) * opacity > threshold) {
            return true;
        }
    } else if (dynamic_cast<const engine::ColorLayer*>(&node) != nullptr) {
        const engine::Rect box{engine::Vec2{}, node.getContentSize()};
        if (box.containsPoint(local) && 255.0f * opacity > threshold) {
            return true;
        }
    }
    for (const auto& child : node.getChildren()) {
        if (child->isVisible() && drawsOpaqueAt(*child, world, threshold)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isTransparentAt(const engine::Node& node, const engine::Vec2& localPoint,
                     std::uint8_t threshold) {
    return !drawsOpaqueAt(node, node.convertToWorldSpace(localPoint),
                          static_cast<float>(threshold));
}

}  // namespace native
