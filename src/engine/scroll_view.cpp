/*
 * Scrolls a container node by moving it inside a fixed-size view and clips what falls outside. The
 * container's position is the whole scroll state; a timed move is one tagged action on the
 * container, so a new offset first stops the old move. The offset methods use container_
 * unchecked, so setContainer, which create calls, has to run before them.
 */
#include "engine/scroll_view.h"

#include "engine/action_interval.h"
#include "engine/renderer.h"

namespace engine {

ScrollView::ScrollView() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

std::shared_ptr<ScrollView> ScrollView::create(const Size& viewSize,
                                               std::shared_ptr<Node> container) {
    auto view = std::make_shared<ScrollView>();
    view->setViewSize(viewSize);
    view->setContainer(std::move(container));
    return view;
}

void ScrollView::setContainer(std::shared_ptr<Node> container) {
    if (container_)
        removeChild(container_, true);
    container_ = container ? std::move(container) : Node::create();
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(Vec2{0, 0});
    addChild(container_);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, animationDuration_);
        return;
    }
    // A move still running would overwrite the new position on its next step.
    container_->stopActionByTag(kOffsetActionTag);
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    container_->stopActionByTag(kOffsetActionTag);
    // A zero or negative duration jumps straight to the offset without an action.
    if (duration <= 0) {
        container_->setPosition(offset);
        return;
    }
    auto move = MoveTo::create(duration, offset);
    move->setTag(kOffsetActionTag);
    container_->runAction(move);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld,
                       const DrawState& parentState) {
    if (!isVisible())
        return;
    if (!clipping_) {
        Node::visit(renderer, parentWorld, parentState);
        return;
    }
    // The clip rectangle is in the view's own space, so it needs the view's full transform, while
    // Node::visit still gets the parent's.
    const AffineTransform world = getNodeToParentTransform().concat(parentWorld);
    renderer.pushClip(world, Rect{Vec2{0, 0}, getViewSize()});
    Node::visit(renderer, parentWorld, parentState);
    renderer.popClip();
}

}  // namespace engine
