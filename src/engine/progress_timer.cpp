/*
 * Draws part of a sprite's picture according to a percentage, as for a progress bar. The setters
 * keep their inputs in range, getVisibleRect() turns percentage, midpoint and change rate into a
 * rectangle, and draw() cuts the frame's trimmed picture to it. The sprite serves as a source of
 * frame, flips, colour, opacity and blending; its own draw() is not called.
 */
#include "engine/progress_timer.h"

#include <algorithm>

#include "engine/renderer.h"

namespace engine {

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

std::shared_ptr<ProgressTimer> ProgressTimer::create(std::shared_ptr<Sprite> sprite) {
    auto timer = std::make_shared<ProgressTimer>();
    timer->setSprite(std::move(sprite));
    return timer;
}

void ProgressTimer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size is copied at this moment; a later change of the sprite's size needs another
    // setSprite().
    setContentSize(sprite_ ? sprite_->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2{std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    rate_ = Vec2{std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

// Rate 0 on the y axis keeps the full height, so only the width grows.
void ProgressTimer::setFillFromLeft() {
    setMidpoint(Vec2{0, 0.5f});
    setBarChangeRate(Vec2{1, 0});
}

void ProgressTimer::setFillFromBottom() {
    setMidpoint(Vec2{0.5f, 0});
    setBarChangeRate(Vec2{0, 1});
}

Rect ProgressTimer::getVisibleRect() const {
    const Size& size = getContentSize();
    const float alpha = percentage_ / 100.0f;
    // Along an axis with change rate r the shown fraction is r * alpha + (1 - r), growing
    // outwards from the midpoint.
    const float fx = rate_.x * alpha + (1 - rate_.x);
    const float fy = rate_.y * alpha + (1 - rate_.y);
    // The hidden part is split by the midpoint: at 25% with x rate 1, midpoint 0 shows 0 to 0.25
    // of the width and midpoint 0.5 shows 0.375 to 0.625.
    const float x0 = midpoint_.x * (1 - fx);
    const float y0 = midpoint_.y * (1 - fy);
    return Rect{Vec2{x0 * size.width, y0 * size.height}, Size{fx * size.width, fy * size.height}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) {
    if (!sprite_ || !sprite_->isVisible() || percentage_ <= 0)
        return;
    const auto& frame = sprite_->getSpriteFrame();
    if (!frame || !frame->texture || frame->texture->isEmpty())
        return;
    const bool flipX = sprite_->isFlippedX(), flipY = sprite_->isFlippedY();
    const Rect trimmed = frame->trimmedRect(flipX, flipY);
    const Rect shown = getVisibleRect();
    const float x0 = std::max(trimmed.getMinX(), shown.getMinX());
    const float x1 = std::min(trimmed.getMaxX(), shown.getMaxX());
    const float y0 = std::max(trimmed.getMinY(), shown.getMinY());
    const float y1 = std::min(trimmed.getMaxY(), shown.getMaxY());
    // The percentage may so far uncover only the transparent margin that was trimmed off.
    if (x1 <= x0 || y1 <= y0)
        return;
    // Keeps the divisions below from dividing by zero.
    const float w = std::max(1e-6f, trimmed.size.width), h = std::max(1e-6f, trimmed.size.height);
    // The cut is given as fractions of the trimmed picture: if that spans 10 to 90 and is shown up
    // to 50, the right edge is (50 - 10) / 80 = 0.5.
    const QuadUV uv = frameUV(*frame->texture, frame->rect, frame->rotated, flipX, flipY)
                          .sub((x0 - trimmed.getMinX()) / w, (y0 - trimmed.getMinY()) / h,
                               (x1 - trimmed.getMinX()) / w, (y1 - trimmed.getMinY()) / h);
    DrawState own = state;
    own.opacity *= sprite_->getOpacity() / 255.0f;
    renderer.drawTexture(*frame->texture, world, Rect{Vec2{x0, y0}, Size{x1 - x0, y1 - y0}}, uv,
                         drawColor(own, sprite_->getColor()), sprite_->getBlendFunc());
}

}  // namespace engine
