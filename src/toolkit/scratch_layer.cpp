/*
 * Keeps a drawing surface the size of a picture, from which the picture is erased or into which it
 * is painted. Setting up takes the size from the picture and makes the surface once; reset then
 * fills or clears it, so setup has to come first. The measure of transparency is read from the
 * surface.
 */
#include "toolkit/scratch_layer.h"

#include <cmath>

#include "engine/log.h"
#include "engine/sprite.h"

namespace {
const engine::Color4B kTransparent{0, 0, 0, 0};
}  // namespace

std::shared_ptr<ScratchLayer> ScratchLayer::create() {
    return std::make_shared<ScratchLayer>();
}

ScratchLayer::ScratchLayer() {
    // Positioned by its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
}

void ScratchLayer::setupScratch() {
    if (!scratchSprite) {
        engine::log("scratch layer: no picture to set up (tag %d)", getTag());
        return;
    }
    const engine::Size size = scratchSprite->getContentSize();
    setContentSize(size);
    // A repeated setup refreshes the layer's size but keeps the surface, with whatever is drawn on
    // it.
    if (renderTexture) {
        return;
    }
    renderTexture = DrawingSurface::create(static_cast<int>(std::lround(size.width)),
                                           static_cast<int>(std::lround(size.height)));
    if (!renderTexture) {
        engine::log("scratch layer: no drawing surface for a %gx%g picture (tag %d)",
                    static_cast<double>(size.width), static_cast<double>(size.height), getTag());
        return;
    }
    auto node = renderTexture->getNode();
    node->setPosition({size.width / 2.0f, size.height / 2.0f});
    addChild(node);
}

void ScratchLayer::reset() {
    if (!renderTexture) {
        engine::log("scratch layer: reset before setupScratch (tag %d)", getTag());
        return;
    }
    if (!scratchOut || !scratchSprite) {
        renderTexture->clear(kTransparent);
        return;
    }
    const engine::Size size = getContentSize();
    // The picture is drawn into the surface, not added as a child, so it is centred in the
    // surface's own coordinates.
    scratchSprite->setPosition({size.width / 2.0f, size.height / 2.0f});
    renderTexture->beginWithClear(kTransparent);
    renderTexture->drawNode(*scratchSprite);
    renderTexture->end();
}

float ScratchLayer::getPercentageTransparent(float threshold) {
    // Without a surface the answer is 0, as for a fully covered picture.
    if (!renderTexture) {
        return 0.0f;
    }
    return renderTexture->getPercentageTransparent(threshold);
}
