/*
 * Works out how opaque a node tree is drawn at a world point. drawnAlphaAt() gathers the parent's
 * transform and opacity, then alphaIn() walks down the tree, turns the point into each node's own
 * space and keeps the largest scaled alpha. Overlapping half-transparent pictures thus count as
 * the strongest of them, not as their blend.
 */
#include "engine/hit_test.h"

#include <algorithm>
#include <cmath>

#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

namespace engine {

namespace {

// Gives the alpha before node opacity, which alphaIn() multiplies in; other node types give 0.
std::uint8_t ownAlpha(const Node& node, const Vec2& local) {
    if (auto* sprite = dynamic_cast<const Sprite*>(&node))
        return sprite->alphaAt(local);
    if (auto* layer = dynamic_cast<const ColorLayer*>(&node)) {
        const Size& s = layer->getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x < s.width && local.y < s.height ? 255 : 0;
    }
    if (auto* label = dynamic_cast<const Label*>(&node)) {
        const auto& texture = label->getTexture();
        const Rect& r = label->getTextRect();
        if (!texture || r.size.width <= 0 || r.size.height <= 0 || !r.containsPoint(local))
            return 0;
        const float u = (local.x - r.getMinX()) / r.size.width;
        // v runs down from the top edge: in a rect from y 10 to 30, y = 25 gives 0.25, which is
        // row 16 of a 64-pixel texture.
        const float v = (r.getMaxY() - local.y) / r.size.height;
        return texture->alphaAt(static_cast<int>(std::floor(u * texture->getPixelsWide())),
                                static_cast<int>(std::floor(v * texture->getPixelsHigh())));
    }
    if (auto* bar = dynamic_cast<const ProgressTimer*>(&node)) {
        if (!bar->getSprite() || !bar->getVisibleRect().containsPoint(local))
            return 0;
        return bar->getSprite()->alphaAt(local);
    }
    return 0;
}

std::uint8_t alphaIn(const Node& node, const AffineTransform& parentWorld, float parentOpacity,
                     const Vec2& worldPoint) {
    // Returning here leaves out the whole subtree, not just this node.
    if (!node.isVisible())
        return 0;
    const AffineTransform world = node.getNodeToParentTransform().concat(parentWorld);
    const float opacity = parentOpacity * (node.getOpacity() / 255.0f);
    const Vec2 local = world.invert().apply(worldPoint);
    float best = ownAlpha(node, local) * opacity;
    // With cascading off, the children start again from full opacity, so fades from above do not
    // reach them.
    const float forChildren = node.isCascadeOpacityEnabled() ? opacity : 1.0f;
    for (const auto& child : node.getChildren()) {
        best = std::max(best, static_cast<float>(alphaIn(*child, world, forChildren, worldPoint)));
        if (best >= 255)
            break;
    }
    return static_cast<std::uint8_t>(std::lround(std::min(best, 255.0f)));
}

}  // namespace

std::uint8_t drawnAlphaAt(const Node& node, const Vec2& worldPoint) {
    const Node* parent = node.getParent();
    const AffineTransform parentWorld =
        parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    // Ancestors contribute only transform and opacity; the walk does not check whether they are
    // visible.
    const float parentOpacity =
        parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 1.0f;
    return alphaIn(node, parentWorld, parentOpacity, worldPoint);
}

}  // namespace engine
