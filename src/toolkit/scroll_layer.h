#pragma once

// ScrollLayer: a strip of items, horizontal or vertical, that the finger scrolls.
//
//   auto strip = ScrollLayer::create();
//   strip->setContentSize({600, 90});
//   strip->setPosition({320, 127});                  // positioned by its centre
//   strip->direction = SCROLL_DIRECTION_HORIZONTAL;
//   strip->setupScroll();                            // makes the clipping view and container
//   strip->container->addChild(item);
//   strip->container->addToTouchResponders(item);    // items are the container's responders
//   strip->container->setContentSize({1200, 90});    // grow it as items are added
//   bench->addChild(strip);
//   bench->addToTouchResponders(strip);
//
// The layer tells three gestures apart in place of the Layer dispatch:
// - scroll: the finger travels more than SCROLL_MOVE_THRESHOLD along the strip; the content
//   follows it, up to SCROLL_BORDER_RESTRICTION_FACTOR view lengths past either end, and snaps
//   back to the end in SCROLL_MOVE_DURATION when released there;
// - tap: the item under the finger at the start (dimmed while the finger is down) receives one
//   "began" and one "ended" at the lift point when the finger travelled no more than the tap
//   threshold along the strip in all;
// - cross swipe: a swipe across the strip of at least SCROLL_TOOL_PICKUP_THRESHOLD that started
//   on nothing (or on an item that is dragged itself) taps the first item it passes over.
// A cancelled sequence undims the item and snaps the content back, without a tap.

#include <memory>

#include "engine/math.h"
#include "engine/scroll_view.h"
#include "toolkit/layer.h"

inline constexpr engine::ScrollView::Direction SCROLL_DIRECTION_HORIZONTAL =
    engine::ScrollView::Direction::Horizontal;
inline constexpr engine::ScrollView::Direction SCROLL_DIRECTION_VERTICAL =
    engine::ScrollView::Direction::Vertical;
// Points along the strip before scrolling starts.
inline constexpr float SCROLL_MOVE_THRESHOLD = 5.0f;
// Points across the strip before a cross swipe counts (phones and tablets alike).
inline constexpr float SCROLL_TOOL_PICKUP_THRESHOLD = 30.0f;
// How far, in view lengths, the content may be dragged past an end.
inline constexpr float SCROLL_BORDER_RESTRICTION_FACTOR = 0.75f;
// Length of every animated scroll, seconds.
inline constexpr float SCROLL_MOVE_DURATION = 0.2f;
// Most finger travel along the strip for a tap on an item: 20 on phones, 30 on tablets.
float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD();

class ScrollLayer : public Layer {
  public:
    static std::shared_ptr<ScrollLayer> create();
    ScrollLayer();

    engine::ScrollView::Direction direction = SCROLL_DIRECTION_HORIZONTAL;
    // The most along-strip travel for a cross swipe, as a fraction of the view length.
    float paginateFactor = 0.125f;
    bool isScrollTouched = false;
    bool isScrollMoving = false;
    bool isScrollEnded = true;
    // Made by setupScroll: the clipping view (moved only by this layer) and the item container.
    std::shared_ptr<engine::ScrollView> scrollView;
    std::shared_ptr<Layer> container;

    // Creates the view and the container once, then sizes both to the layer's size.
    virtual void setupScroll();
    // Marks the container as touched and gives it a "began" at the world point.
    virtual void touchContainer(float x, float y);
    // The gesture handling; always true.
    bool onTouch(TouchPhase phase, float x, float y) override;

    // The item touched at the start of the current gesture, or null.
    std::shared_ptr<Layer> getToolTouched() const { return _toolTouched.lock(); }
    // Forgets the touched item (undimming it), as when the container is emptied.
    void dropToolTouched();

    // The content offset along the strip, and the container's and view's lengths along it.
    float getAlongOffset() const;
    void setAlongOffset(float offset);
    // Scrolls along the strip to `offset` over `duration` seconds (at once for 0).
    void scrollAlongTo(float offset, float duration);

  private:
    float along(const engine::Vec2& v) const;
    float across(const engine::Vec2& v) const;
    bool isHorizontal() const { return direction != SCROLL_DIRECTION_VERTICAL; }
    void began(float x, float y);
    void moved(float x, float y);
    void ended(TouchPhase phase, float x, float y);
    void tryCrossSwipe(const engine::Vec2& current);
    void snapBack(float d);

    engine::Vec2 _startPoint;
    engine::Vec2 _lastPoint;
    float _startOffset = 0.0f;
    float _travel = 0.0f;
    std::weak_ptr<Layer> _toolTouched;
    bool _containerTouched = false;
};
