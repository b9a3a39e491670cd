#pragma once
// A bar that shows part of a sprite's picture: 0 to 100 percent, growing from the midpoint
// along the axes of barChangeRate (midpoint (0, y) with rate (1, 0): from the left; midpoint
// (x, 0) with rate (0, 1): from the bottom). Driven by ProgressTo / ProgressFromTo.

#include <memory>

#include "engine/action_progress.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget {
  public:
    enum class Type { Bar };

    ProgressTimer();
    static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite);

    void setSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }

    // Percentage shown, clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }

    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return rate_; }
    // Shorthands for the two bars the game uses.
    void setFillFromLeft();
    void setFillFromBottom();

    // The part of the content rectangle that is shown at the current percentage.
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) override;

  private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0, 0};
    Vec2 rate_{1, 0};
};

}  // namespace engine
