/*
 * Builds frame descriptions and works out where a trimmed picture sits inside its untrimmed size.
 */
#include "engine/sprite_frame.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture> texture, const Rect& rect,
                                                 bool rotated, const Vec2& offset,
                                                 const Size& originalSize) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture = std::move(texture);
    frame->rect = rect;
    frame->rotated = rotated;
    frame->offset = offset;
    frame->originalSize = originalSize;
    return frame;
}

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(std::shared_ptr<Texture> texture) {
    // Read before the texture is moved into the call below; a null texture gives a frame of size
    // zero.
    const Size size = texture ? texture->getContentSize() : Size{};
    return create(std::move(texture), Rect{Vec2{0, 0}, size}, false, Vec2{0, 0}, size);
}

// Centres the trimmed size, then shifts it by the offset, which a flip negates. For 60 x 40 in 100
// x 80 with offset (5, -3) the corner is (25, 17); flipped in x it is (15, 17).
Rect SpriteFrame::trimmedRect(bool flipX, bool flipY) const {
    const float ox = flipX ? -offset.x : offset.x;
    const float oy = flipY ? -offset.y : offset.y;
    const float x = (originalSize.width - rect.size.width) / 2 + ox;
    const float y = (originalSize.height - rect.size.height) / 2 + oy;
    return Rect{Vec2{x, y}, rect.size};
}

}  // namespace engine
