/*
 * Plays a list of sprite frames on a sprite by mapping the action's progress to a frame index. The
 * frame list and its timing live in an Animation, which an Animate holds by shared pointer and
 * shares with its clones. Starting remembers the sprite's current frame, updates swap frames, and
 * stopping may put the remembered one back.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace engine {

std::shared_ptr<Animation> Animation::create(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                             float delayPerFrame, bool restoreOriginalFrame) {
    auto a = std::make_shared<Animation>();
    // Null entries are dropped before the duration is derived from the count: four entries at 0.25
    // s with one null last 0.75 s.
    frames.erase(std::remove(frames.begin(), frames.end(), nullptr), frames.end());
    a->frames_ = std::move(frames);
    a->delay_ = std::max(0.0f, delayPerFrame);
    a->restore_ = restoreOriginalFrame;
    return a;
}

std::shared_ptr<Animation> Animation::createWithSpriteFrameNames(
    const std::vector<std::string>& names, float delayPerFrame, bool restoreOriginalFrame) {
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    auto& cache = SpriteFrameCache::getInstance();
    for (const std::string& name : names) {
        if (auto frame = cache.getSpriteFrameByName(name))
            frames.push_back(std::move(frame));
    }
    return create(std::move(frames), delayPerFrame, restoreOriginalFrame);
}

std::shared_ptr<Animate> Animate::create(std::shared_ptr<Animation> animation) {
    auto a = std::make_shared<Animate>();
    // A null animation becomes an empty one of zero duration, so the other methods can use
    // animation_ unchecked.
    a->animation_ = animation ? std::move(animation) : Animation::create({}, 0);
    a->setDuration(a->animation_->getDuration());
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_)
        log("animate: the target is not a sprite; nothing to animate");
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    // No index equals -1, so the first update after a start sets a frame.
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty())
        return;
    const int n = static_cast<int>(frames.size());
    // With 4 frames, t = 0.6 gives floor(2.4) = 2; t = 1 gives 4, which the clamp brings back to
    // the last frame, 3.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n))), 0, n - 1);
    if (index != shown_) {
        sprite_->setSpriteFrame(frames[static_cast<size_t>(index)]);
        shown_ = index;
    }
}

void Animate::stop() {
    // Without a target the sprite may be gone (its node died while this was bound to it).
    if (_target != nullptr && sprite_ && original_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setSpriteFrame(original_);
    }
    sprite_ = nullptr;
    ActionInterval::stop();
}

std::shared_ptr<Action> Animate::clone() const {
    // The clone shares the Animation, so a later setRestoreOriginalFrame() on it affects both
    // actions.
    return create(animation_);
}

std::shared_ptr<FiniteTimeAction> Animate::reverse() const {
    std::vector<std::shared_ptr<SpriteFrame>> frames(animation_->getFrames().rbegin(),
                                                     animation_->getFrames().rend());
    // Reversal needs an Animation of its own, because the shared one must keep its order.
    return create(Animation::create(std::move(frames), animation_->getDelayPerFrame(),
                                    animation_->getRestoreOriginalFrame()));
}

}  // namespace engine
