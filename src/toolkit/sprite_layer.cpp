#include "toolkit/sprite_layer.h"

#include "engine/actions.h"
#include "engine/sprite.h"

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
    if (!sprite) {
        return;
    }
    if (auto old = getSprite()) {
        if (old == sprite) {
            return;
        }
        sprite->setPosition(old->getPosition());
        removeChild(old, true);
    } else {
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

bool SpriteLayer::onTouchBegan(float x, float y) {
    if (moveOnTouch) {
        if (restoreOnTouchEnded && autoChangeOriginalPosition) {
            originalPosition = getPosition();
        }
        const engine::Vec2 finger = toParentSpace(x, y);
        if (moveOnTouchAutoCenter) {
            const engine::Vec2 offset{moveOnTouchCenterOffset.x * getScaleX(),
                                      moveOnTouchCenterOffset.y * getScaleY()};
            setPosition(finger - offset);
        } else {
            _grabOffset = finger - getPosition();
        }
    }
    return Layer::onTouchBegan(x, y);
}

void SpriteLayer::onTouchMoved(float x, float y) {
    if (moveOnTouch) {
        const engine::Vec2 finger = toParentSpace(x, y);
        engine::Vec2 next;
        if (moveOnTouchAutoCenter) {
            next = finger - engine::Vec2{moveOnTouchCenterOffset.x * getScaleX(),
                                         moveOnTouchCenterOffset.y * getScaleY()};
        } else {
            next = finger - _grabOffset;
        }
        if (moveBounds) {
            const engine::Rect& bounds = *moveBounds;
            const engine::Vec2 lowerLeft = toParentSpace(bounds.getMinX(), bounds.getMinY());
            const engine::Vec2 upperRight = toParentSpace(bounds.getMaxX(), bounds.getMaxY());
            const engine::Size size = getContentSize();
            const float halfW = size.width / 2.0f;
            const float halfH = size.height / 2.0f;
            if (next.x - halfW < lowerLeft.x) {
                next.x = lowerLeft.x + halfW;
            } else if (next.x + halfW > upperRight.x) {
                next.x = upperRight.x - halfW;
            }
            if (next.y - halfH < lowerLeft.y) {
                next.y = lowerLeft.y + halfH;
            } else if (next.y + halfH > upperRight.y) {
                next.y = upperRight.y - halfH;
            }
        }
        setPosition(next);
    }
    Layer::onTouchMoved(x, y);
}

void SpriteLayer::onTouchEnded(float x, float y) {
    if (moveOnTouch && restoreOnTouchEnded && originalPosition) {
        runActionSafe(engine::MoveTo::create(0.2f, *originalPosition));
    }
    Layer::onTouchEnded(x, y);
}
