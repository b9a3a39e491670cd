/*
 * Fills a rectangle from values kept on the node itself: creation stores colour, opacity and size
 * there, and each draw reads the size again, so later changes to it show.
 */
#include "engine/color_layer.h"

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

ColorLayer::ColorLayer() {
    // Placed by its lower-left corner, scaled and turned about its centre, like a layer.
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

std::shared_ptr<ColorLayer> ColorLayer::create(const Color4B& color) {
    // The design size is read once here; a later resolution change does not resize the layer.
    const Size size = Director::getInstance().getWinSize();
    return create(color, size.width, size.height);
}

std::shared_ptr<ColorLayer> ColorLayer::create(const Color4B& color, float width, float height) {
    auto layer = std::make_shared<ColorLayer>();
    layer->setColor(Color3B{color.r, color.g, color.b});
    // Alpha travels separately as opacity because Color3B has no room for it.
    layer->setOpacity(color.a);
    layer->setContentSize(Size{width, height});
    return layer;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    renderer.drawSolidRect(world, Rect{Vec2{0, 0}, size}, drawColor(state), blend_);
}

}  // namespace engine
