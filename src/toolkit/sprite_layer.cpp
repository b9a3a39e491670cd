/*
 * Shows one tagged sprite child in a layer placed by its centre and lets a finger drag that layer.
 * Touch points are converted from world coordinates to the parent's space before they become
 * positions. The start of a touch stores the resting position or the grab offset as the flags ask,
 * a move derives the new centre from the finger, and the end glides back or settles the layer
 * inside its bounds.
 */
#include "toolkit/sprite_layer.h"

#include "engine/actions.h"
#include "engine/sprite.h"

namespace {
// The centre of a span of half-width `half` moved so that the span starts no lower than `low`,
// or else ends no higher than `high` (the low side wins when the span does not fit).
float keepInside(float centre, float half, float low, float high) {
    // With low 0, high 640 and half 50, a centre of 30 becomes 50 and a centre of 620 becomes 590.
    if (centre - half < low) {
        return low + half;
    }
    if (centre + half > high) {
        return high - half;
    }
    return centre;
}
}  // namespace

std::shared_ptr<SpriteLayer> SpriteLayer::create() {
    return std::make_shared<SpriteLayer>();
}

std::shared_ptr<SpriteLayer> SpriteLayer::create(const SpriteSource& source) {
    auto layer = create();
    layer->setSprite(source);
    return layer;
}

std::shared_ptr<SpriteLayer> SpriteLayer::create(float width, float height) {
    auto layer = create();
    layer->setContentSize({width, height});
    return layer;
}

SpriteLayer::SpriteLayer() {
    // Unlike a plain layer, positioned by its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
}

void SpriteLayer::setSprite(const SpriteSource& source) {
    auto sprite = makeSprite(source);
    // An empty source leaves the present sprite in place, so this call cannot be used to remove
    // it.
    if (!sprite) {
        return;
    }
    if (auto old = getSprite()) {
        // Setting the sprite already shown must stop here, or it would be removed with cleanup and
        // then added again.
        if (old == sprite) {
            return;
        }
        sprite->setPosition(old->getPosition());
        removeChild(old, true);
    } else {
        // The size has to be settled before it is read for centring: a first sprite of 200 by 100
        // ends at (100, 50).
        if (autosize) {
            setContentSize(sprite->getContentSize());
        }
        const engine::Size size = getContentSize();
        sprite->setPosition({size.width / 2.0f, size.height / 2.0f});
    }
    addChild(sprite, 0, kSpriteTag);
}

std::shared_ptr<engine::Sprite> SpriteLayer::getSprite() const {
    return std::dynamic_pointer_cast<engine::Sprite>(getChildByTag(kSpriteTag));
}

void SpriteLayer::applyLayoutImage(const LayoutRecord& record) {
    if (auto sprite = makeLayoutSprite(record)) {
        setSprite(sprite);
    }
}

engine::Vec2 SpriteLayer::toParentSpace(float x, float y) const {
    if (auto* parent = getParent()) {
        return parent->convertToNodeSpace({x, y});
    }
    return {x, y};
}

engine::Vec2 SpriteLayer::scaledCenterOffset() const {
    return {moveOnTouchCenterOffset.x * getScaleX(), moveOnTouchCenterOffset.y * getScaleY()};
}

engine::Vec2 SpriteLayer::insideMoveBounds(engine::Vec2 centre) const {
    if (!moveBounds) {
        return centre;
    }
    const engine::Rect& bounds = *moveBounds;
    const engine::Vec2 lowerLeft = toParentSpace(bounds.getMinX(), bounds.getMinY());
    const engine::Vec2 upperRight = toParentSpace(bounds.getMaxX(), bounds.getMaxY());
    const engine::Size size = getContentSize();
    centre.x = keepInside(centre.x, size.width / 2.0f, lowerLeft.x, upperRight.x);
    centre.y = keepInside(centre.y, size.height / 2.0f, lowerLeft.y, upperRight.y);
    return centre;
}

bool SpriteLayer::onTouchBegan(float x, float y) {
    if (moveOnTouch) {
        // Recorded before auto-centring moves the layer; otherwise the glide would return to where
        // the finger landed, not to the resting place.
        if (restoreOnTouchEnded && autoChangeOriginalPosition) {
            originalPosition = getPosition();
        }
        const engine::Vec2 finger = toParentSpace(x, y);
        if (moveOnTouchAutoCenter) {
            setPosition(finger - scaledCenterOffset());
        } else {
            // Grabbed at x 120 with the centre at 100, the offset is 20, so a finger at 200 puts
            // the centre at 180.
            _grabOffset = finger - getPosition();
        }
    }
    return Layer::onTouchBegan(x, y);
}

void SpriteLayer::onTouchMoved(float x, float y) {
    if (moveOnTouch) {
        const engine::Vec2 finger = toParentSpace(x, y);
        setPosition(insideMoveBounds(finger -
                                     (moveOnTouchAutoCenter ? scaledCenterOffset() : _grabOffset)));
    }
    Layer::onTouchMoved(x, y);
}

void SpriteLayer::onTouchEnded(float x, float y) {
    // Without a recorded position there is nowhere to glide to, and the layer is settled inside
    // its bounds instead.
    if (moveOnTouch && restoreOnTouchEnded && originalPosition) {
        runActionSafe(engine::MoveTo::create(0.2f, *originalPosition));
    } else if (moveOnTouch) {
        // Left where it was let go: inside the bounds even when it jumped to the finger and
        // never moved.
        setPosition(insideMoveBounds(getPosition()));
    }
    Layer::onTouchEnded(x, y);
}
