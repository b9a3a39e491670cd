#pragma once
// Frame animation: a list of sprite frames shown one after another on a sprite.

#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/sprite_frame.h"

namespace engine {

class Sprite;

class Animation {
  public:
    // `delayPerFrame` seconds per frame. With restoreOriginalFrame the sprite shows the frame
    // it had before the animation once the animation ends or is stopped.
    static std::shared_ptr<Animation> create(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                             float delayPerFrame, bool restoreOriginalFrame = true);
    // Frames by name from the sprite-frame cache; unknown names are logged and skipped.
    static std::shared_ptr<Animation> createWithSpriteFrameNames(
        const std::vector<std::string>& names, float delayPerFrame,
        bool restoreOriginalFrame = true);

    const std::vector<std::shared_ptr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

  private:
    std::vector<std::shared_ptr<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    bool restore_ = true;
};

// Runs an animation on a sprite (on any other node it does nothing).
class Animate : public ActionInterval {
  public:
    static std::shared_ptr<Animate> create(std::shared_ptr<Animation> animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
    const std::shared_ptr<Animation>& getAnimation() const { return animation_; }

  private:
    std::shared_ptr<Animation> animation_;
    std::shared_ptr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
