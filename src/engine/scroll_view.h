#pragma once
// A clipping view onto a container node. The content offset is the container's position in
// the view: (0, 0) shows the container's lower-left corner at the view's lower-left corner;
// negative values show content further along. The view has no touch handling of its own: its
// owner moves it through the content offset.
//
// Like a layer it is placed by its lower-left corner; its content size is the view size.

#include <memory>

#include "engine/node.h"

namespace engine {

class ScrollView : public Node {
  public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr int kOffsetActionTag = 0x5C011;

    ScrollView();
    static std::shared_ptr<ScrollView> create(const Size& viewSize,
                                              std::shared_ptr<Node> container = nullptr);

    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    // Replaces the container (a plain node when null).
    void setContainer(std::shared_ptr<Node> container);
    const std::shared_ptr<Node>& getContainer() const { return container_; }

    // Moves the content at once, or over `duration` seconds when animated.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // The animated moves take this long (seconds).
    void setAnimationDuration(float seconds) { animationDuration_ = seconds; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }
    // Kept for owners that ask; the view never handles touches itself.
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld,
               const DrawState& parentState) override;

  private:
    std::shared_ptr<Node> container_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = false;
    float animationDuration_ = 0.15f;
};

}  // namespace engine
