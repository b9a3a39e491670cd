/*
 * Shows a texture, or part of one, as a node. Whatever the caller passes (file, texture, rectangle
 * or frame name) ends up as a SpriteFrame in frame_, and the content size is set along with it.
 * draw and alphaAt both read that frame through trimmedRect and the flip flags, so hit tests
 * follow the flipping and trimming of the drawn picture.
 */
#include "engine/sprite.h"

#include <cmath>

#include "engine/renderer.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture,
                                                  const Rect& rect) {
    auto sprite = std::make_shared<Sprite>();
    // No offset and an original size equal to the rectangle mean nothing counts as trimmed: the
    // rectangle fills the sprite.
    sprite->setSpriteFrame(SpriteFrame::create(std::move(texture), rect, false, Vec2{}, rect.size));
    return sprite;
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    // The size is read from frame_ because the parameter is empty after the move. A null frame is
    // allowed and gives size zero.
    frame_ = std::move(frame);
    setContentSize(frame_ ? frame_->originalSize : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // An unknown name (logged by the cache) leaves the sprite as it is.
    if (frame)
        setSpriteFrame(std::move(frame));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    // A null texture is replaced by an empty one, which draw then skips.
    if (!texture)
        texture = Texture::createEmpty();
    setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance().addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    // Holds its own reference to the texture, since setSpriteFrame may release the frame it came
    // from.
    auto texture = getTexture();
    if (!texture)
        return;
    setSpriteFrame(SpriteFrame::create(std::move(texture), rect, false, Vec2{}, rect.size));
}

std::uint8_t Sprite::alphaAt(const Vec2& p) const {
    if (!frame_ || !frame_->texture)
        return 0;
    const SpriteFrame& f = *frame_;
    const Rect trimmed = f.trimmedRect(flipX_, flipY_);
    // Position as a fraction of the trimmed rectangle; the tiny minimum avoids dividing by zero
    // when the frame has no width or height.
    float u = (p.x - trimmed.origin.x) / std::max(1e-6f, trimmed.size.width);
    float v = (p.y - trimmed.origin.y) / std::max(1e-6f, trimmed.size.height);  // v up
    if (u < 0 || u >= 1 || v < 0 || v >= 1)
        return 0;
    // trimmedRect has already moved the rectangle for the flip; this mirrors the position within
    // it.
    if (flipX_)
        u = 1 - u;
    if (flipY_)
        v = 1 - v;
    // Position inside the unrotated frame, pixels from its top-left.
    const float fx = u * f.rect.size.width;
    const float fy = (1 - v) * f.rect.size.height;
    float tx, ty;
    if (!f.rotated) {
        tx = f.rect.origin.x + fx;
        ty = f.rect.origin.y + fy;
    } else {
        // Turned clockwise: frame x runs down the stored region, frame y runs right to left.
        tx = f.rect.origin.x + (f.rect.size.height - fy);
        ty = f.rect.origin.y + fx;
    }
    return f.texture->alphaAt(static_cast<int>(std::floor(tx)), static_cast<int>(std::floor(ty)));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) {
    if (!frame_ || !frame_->texture || frame_->texture->isEmpty())
        return;
    const SpriteFrame& f = *frame_;
    const QuadUV uv = frameUV(*f.texture, f.rect, f.rotated, flipX_, flipY_);
    // Drawn into the trimmed rectangle, not the full content size, so trimmed margins stay empty.
    renderer.drawTexture(*f.texture, world, f.trimmedRect(flipX_, flipY_), uv, drawColor(state),
                         blend_);
}

}  // namespace engine
