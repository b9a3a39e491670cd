/*
 * Scrolls a container of touchable items along one axis and tells taps, scrolls and swipes across
 * that axis apart. Each touch phase goes to began, moved or ended: began records the starting
 * point and offset and dims the item under the finger, moved shifts the list from that start and
 * looks for a cross swipe, ended springs the list back inside its limits and taps the item if the
 * finger travelled little. setupScroll has to run first, since touches have no effect until the
 * view and container exist.
 */
#include "toolkit/scroll_layer.h"

#include <algorithm>
#include <cmath>

#include "core/utils.h"
#include "core/value_pickers.h"
#include "toolkit/sprite_layer.h"

float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD() {
    return G::iOSValue2(20.0f, 30.0f);
}

std::shared_ptr<ScrollLayer> ScrollLayer::create() {
    return std::make_shared<ScrollLayer>();
}

ScrollLayer::ScrollLayer() {
    // Positioned by its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
}

// May be called again after the size or direction changes: the view and container are made once,
// but the container's size goes back to the layer's size, so a longer content size has to be set
// afterwards.
void ScrollLayer::setupScroll() {
    const engine::Size size = getContentSize();
    if (!scrollView) {
        scrollView = engine::ScrollView::create(size);
        scrollView->setPosition({0.0f, 0.0f});  // fills the layer
        scrollView->setClippingToBounds(true);
        scrollView->setBounceable(true);
        // The layer moves the offset itself from its own onTouch, so the view's touch handling is
        // off.
        scrollView->setTouchEnabled(false);
        addChild(scrollView);
    }
    scrollView->setViewSize(size);
    scrollView->setDirection(direction);
    if (!container) {
        container = Layer::create();
        scrollView->setContainer(container);
    }
    container->setContentSize(size);
}

float ScrollLayer::along(const engine::Vec2& v) const {
    return isHorizontal() ? v.x : v.y;
}

float ScrollLayer::across(const engine::Vec2& v) const {
    return isHorizontal() ? v.y : v.x;
}

float ScrollLayer::getAlongOffset() const {
    return scrollView ? along(scrollView->getContentOffset()) : 0.0f;
}

void ScrollLayer::setAlongOffset(float offset) {
    scrollAlongTo(offset, 0.0f);
}

void ScrollLayer::scrollAlongTo(float offset, float duration) {
    if (!scrollView) {
        return;
    }
    engine::Vec2 target = scrollView->getContentOffset();
    (isHorizontal() ? target.x : target.y) = offset;
    scrollView->setContentOffsetInDuration(target, duration);
}

void ScrollLayer::touchContainer(float x, float y) {
    if (!container) {
        return;
    }
    _containerTouched = true;
    container->onTouch(TouchPhase::Began, x, y);
}

// Undims the held item and forgets it, so the release that follows does not tap it.
void ScrollLayer::dropToolTouched() {
    if (auto tool = _toolTouched.lock()) {
        Utils::sharedUtils().setColorDim(*tool, false);
    }
    _toolTouched.reset();
}

bool ScrollLayer::onTouch(TouchPhase phase, float x, float y) {
    if (!scrollView || !container) {
        return true;
    }
    switch (phase) {
        case TouchPhase::Began:
            began(x, y);
            break;
        case TouchPhase::Moved:
            moved(x, y);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            ended(phase, x, y);
            break;
    }
    return true;
}

void ScrollLayer::began(float x, float y) {
    isScrollTouched = true;
    isScrollEnded = false;
    isScrollMoving = false;
    _startPoint = _lastPoint = {x, y};
    _startOffset = getAlongOffset();
    _travel = 0.0f;
    _containerTouched = false;
    _toolTouched.reset();

    // The list is ordered by priority (the earliest first among equals): the first hit wins.
    for (const auto& weak : container->touchResponders) {
        if (auto item = weak.lock(); item && item->touchHit(x, y)) {
            _toolTouched = item;
            Utils::sharedUtils().setColorDim(*item, true);
            break;
        }
    }
}

void ScrollLayer::moved(float x, float y) {
    const engine::Vec2 current{x, y};
    const float d = along(current - _startPoint);
    // The path length, not the distance from the start: 20 out and 20 back adds up to 40, which is
    // no longer a tap.
    _travel += std::fabs(along(current - _lastPoint));

    tryCrossSwipe(current);

    const float viewLength =
        along(engine::Vec2{scrollView->getViewSize().width, scrollView->getViewSize().height});
    const float contentLength =
        along(engine::Vec2{container->getContentSize().width, container->getContentSize().height});
    // The list may be pulled past either end by reach. With a view of 600, content of 1000 and a
    // reach of 100, a positive drag is allowed up to an offset of 100 and a negative one down to
    // -500; beyond that the offset stays where it was.
    const float reach = SCROLL_BORDER_RESTRICTION_FACTOR * viewLength;
    const float candidate = _startOffset + d;
    const bool allowed =
        d >= 0.0f ? candidate <= reach : candidate >= -contentLength + viewLength - reach;

    // Once past the threshold the list follows for the rest of the touch, even if the finger comes
    // back near its start.
    if (isScrollMoving || d < -SCROLL_MOVE_THRESHOLD || d > SCROLL_MOVE_THRESHOLD) {
        isScrollMoving = true;
        if (allowed) {
            setAlongOffset(candidate);
        }
    }
    _lastPoint = current;
}

void ScrollLayer::tryCrossSwipe(const engine::Vec2& current) {
    auto tool = _toolTouched.lock();
    // An item under the finger blocks the swipe unless it is a SpriteLayer with moveOnTouch; with
    // no item the check goes on.
    if (tool) {
        auto* sprite = dynamic_cast<SpriteLayer*>(tool.get());
        if (!sprite || !sprite->moveOnTouch) {
            return;
        }
    }
    const float d = along(current - _startPoint);
    const float e = across(current - _startPoint);
    const float viewLength =
        along(engine::Vec2{scrollView->getViewSize().width, scrollView->getViewSize().height});
    if (std::fabs(e) < SCROLL_TOOL_PICKUP_THRESHOLD || std::fabs(e) <= std::fabs(d) ||
        std::fabs(d) > viewLength * paginateFactor) {
        return;
    }
    // Tries the start, one third, two thirds and the current point, and stops at the first that
    // hits an item: from (100, 50) to (130, 140) these are (100, 50), (110, 80), (120, 110) and
    // (130, 140).
    const engine::Vec2 step = (current - _startPoint) / 3.0f;
    for (int i = 0; i <= 3; ++i) {
        const engine::Vec2 probe = _startPoint + step * static_cast<float>(i);
        const bool hit = std::any_of(container->touchResponders.begin(),
                                     container->touchResponders.end(), [&](const auto& weak) {
                                         auto item = weak.lock();
                                         return item && item->touchHit(probe.x, probe.y);
                                     });
        if (hit) {
            touchContainer(probe.x, probe.y);
            container->onTouch(TouchPhase::Ended, probe.x, probe.y);
            return;
        }
    }
}

void ScrollLayer::snapBack(float d) {
    const engine::Size view = scrollView->getViewSize();
    const engine::Size content = container->getContentSize();
    const float moved = _startOffset + d;
    if (isHorizontal()) {
        const float end = view.width - content.width;
        if (d > 0.0f && moved > 0.0f) {
            scrollAlongTo(0.0f, SCROLL_MOVE_DURATION);
        } else if (d < 0.0f && moved < end) {
            scrollAlongTo(end, SCROLL_MOVE_DURATION);
        }
    } else {
        // Content of 1000 in a view of 600 gives end -400: a release at 30 returns to 0, one at
        // -450 to -400. Content of 400 gives end 200, and max makes a positive drag come to rest
        // there too.
        const float end = view.height - content.height;
        if (d > 0.0f && moved > 0.0f) {
            scrollAlongTo(std::max(0.0f, end), SCROLL_MOVE_DURATION);
        } else if (d < 0.0f && moved < end) {
            scrollAlongTo(end, SCROLL_MOVE_DURATION);
        }
    }
}

void ScrollLayer::ended(TouchPhase phase, float x, float y) {
    if (!isScrollTouched) {
        return;
    }
    isScrollTouched = false;
    isScrollMoving = false;
    isScrollEnded = true;

    snapBack(along(engine::Vec2{x, y} - _startPoint));

    // A cancelled sequence (the system took the touch away) taps nothing.
    if (auto tool = _toolTouched.lock()) {
        _toolTouched.reset();
        Utils::sharedUtils().setColorDim(*tool, false);
        if (phase == TouchPhase::Ended && _travel <= SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD()) {
            // The item gets a whole tap only now, both phases at the release point, since during
            // the touch it was not yet known whether this was a scroll.
            tool->onTouch(TouchPhase::Began, x, y);
            tool->onTouch(TouchPhase::Ended, x, y);
        }
    }

    if (_containerTouched) {
        _containerTouched = false;
        container->onTouch(phase, x, y);
    }
}
