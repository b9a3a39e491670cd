#include "toolkit/sprite_source.h"

#include "engine/sprite.h"
#include "toolkit/layout_record.h"

// A missing picture still gives a (blank) sprite: the texture cache has logged it, and the
// screen goes on with an invisible element instead of a hole in its state bookkeeping.

std::shared_ptr<engine::Sprite> makeSprite(const SpriteSource& source) {
    if (source.sprite) {
        return source.sprite;
    }
    if (source.path.empty()) {
        return nullptr;
    }
    return engine::Sprite::create(source.path);
}

std::shared_ptr<engine::Sprite> makeLayoutSprite(const LayoutRecord& record) {
    if (!record.image.empty()) {
        return makeSprite(record.image);
    }
    if (!record.spriteFrameName.empty()) {
        return engine::Sprite::createWithSpriteFrameName(record.spriteFrameName);
    }
    return nullptr;
}
