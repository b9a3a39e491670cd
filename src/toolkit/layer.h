#pragma once

// Layer: the base of every screen element.
//
// A Layer is an engine node with its own touch dispatch to an ordered list of child responders,
// a declarative `layout` that builds children from records, and a few safety operations.
//
//   auto root = Layer::create();
//   root->enableTouchDispatching(true);          // the scene's root receives engine touches
//   auto button = ButtonLayer::create("menu/play.png");
//   button->setTouchPriority(10);
//   root->addChild(button);
//   root->addToTouchResponders(button);          // higher priority is served first
//   root->tapHandler = [](Layer&) { ... };       // runs when no responder swallowed the touch
//
// Dispatch is single-touch: one sequence (began, moved..., ended or cancelled) at a time. While a
// sequence runs the responder list is locked; additions and removals requested meanwhile are
// buffered and applied when the sequence ends, so a responder removed during a sequence still
// receives its "ended".
//
// Per-instance replacements: the engine's node events are forwarded to `onEnterHandler`,
// `onExitHandler`, `onEnterTransitionFinishHandler`, `onExitTransitionStartHandler` and
// `onCleanupHandler` (each does nothing when empty). Subclasses override the virtuals instead
// (and call the Layer version).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "toolkit/layout_record.h"

using TouchPhase = engine::TouchPhase;

class Layer : public engine::Node {
  public:
    static std::shared_ptr<Layer> create();
    Layer();
    ~Layer() override;

    // --- Touch fields (each instance starts with these defaults) ---
    // The layer can be hit; set when it is added to a responder list, cleared when removed.
    bool isTouchEnabled = false;
    // A responder that takes part in a touch stops the walk and keeps the touch from its
    // dispatcher's own handlers.
    bool swallowTouch = true;
    // Size of the hit rectangle relative to the content size, scaled about the box centre.
    float touchHitScaleX = 1.0f;
    float touchHitScaleY = 1.0f;
    // Shift of the hit rectangle in the layer's own coordinates.
    engine::Vec2 touchHitOffset{0.0f, 0.0f};
    // Hit only where one of the layer's own responders is hit.
    bool touchThroughTransparent = false;
    // Hit only where the layer's drawn pixel is not transparent.
    bool touchThroughTransparentStrict = false;

    // --- Dispatch state ---
    // Highest priority first; refers to responders without owning them.
    std::vector<std::weak_ptr<Layer>> touchResponders;
    // Changes requested while the list is locked, in request order.
    std::vector<std::weak_ptr<Layer>> insertTouchRespondersBuffer;
    std::vector<std::weak_ptr<Layer>> deleteTouchRespondersBuffer;
    bool changeTouchRespondersLock = false;
    // Set while this layer is inside a touch sequence.
    bool touchHasBegan = false;
    // Set while this layer takes part in the current sequence.
    bool isTouchFlag = false;
    // The layer whose responder list holds this one.
    std::weak_ptr<Layer> touchDispatcher;

    // --- Callbacks (x, y in world coordinates) ---
    // May return false to refuse the touch.
    std::function<bool(Layer&, float, float)> touchBeganHandler;
    std::function<void(Layer&, float, float)> touchMovedHandler;
    std::function<void(Layer&, float, float)> touchEndedHandler;
    // Fires at the end of every sequence the layer handles itself (also on "cancelled").
    std::function<void(Layer&)> tapHandler;

    // --- Node events, replaceable per instance ---
    std::function<void(Layer&)> onEnterHandler;
    std::function<void(Layer&)> onExitHandler;
    std::function<void(Layer&)> onEnterTransitionFinishHandler;
    std::function<void(Layer&)> onExitTransitionStartHandler;
    std::function<void(Layer&)> onCleanupHandler;

    // --- Operations ---
    // Whether the world point (x, y) hits this layer.
    virtual bool touchHit(float x, float y);
    virtual bool onTouchBegan(float x, float y);
    virtual void onTouchMoved(float x, float y);
    virtual void onTouchEnded(float x, float y);
    // Dispatches one phase of a touch at the world point (x, y). For "began" the result says
    // whether the touch is claimed.
    virtual bool onTouch(TouchPhase phase, float x, float y);
    // Engine touch delivery to this layer (the scene's root layer) on or off.
    virtual void enableTouchDispatching(bool on);

    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const;

    virtual void realAddToTouchResponders(const std::shared_ptr<Layer>& responder);
    virtual void addToTouchResponders(const std::shared_ptr<Layer>& responder);
    virtual void realRemoveFromTouchResponders(const std::shared_ptr<Layer>& responder);
    virtual void removeFromTouchResponders(const std::shared_ptr<Layer>& responder);
    // Empties the list at once, locked or not, leaving the responders' fields alone.
    virtual void removeAllTouchResponders();
    // Sorts by descending priority; the order among equal priorities is not kept.
    virtual void reorderTouchResponders();
    // The dispatcher holding this layer, or null.
    std::shared_ptr<Layer> getTouchDispatcher() const { return touchDispatcher.lock(); }

    // Builds children from records, in list order (see toolkit/layout_record.h).
    virtual void layout(const std::vector<LayoutRecord>& records);

    // The module-wide touch-intercepted flag: the next "began" on a layer whose sequence never
    // ended first ends that sequence (set after a full-screen advertisement).
    static void setGlobalTouchIntercepted(bool intercepted);
    static bool isGlobalTouchIntercepted();

    // Android back key: asks whether to quit. Does nothing on other platforms.
    virtual void enableKeypadHandling(bool on);

    // Runs `action` while the layer cannot be hit; a previous safe action is stopped first.
    // The action must have a finite duration.
    virtual std::shared_ptr<engine::Action> runActionSafe(
        std::shared_ptr<engine::FiniteTimeAction> action);

    // Takes the picture of a layout record (`image`, else `spriteFrameName`); sprite-based
    // classes use it, a plain layer ignores it.
    virtual void applyLayoutImage(const LayoutRecord& record);

    // Engine node events, forwarded to the handlers above.
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;

  protected:
    std::shared_ptr<Layer> sharedLayer();
    // Applies buffered removals, then insertions, and unlocks the list.
    void flushTouchResponderBuffers();

  private:
    int _touchPriority = 0;
    std::uint64_t _touchHandlerId = 0;
    std::uint64_t _backKeyHandlerId = 0;
    // The sequence started by runActionSafe and the hit flag saved when it started.
    std::shared_ptr<engine::Action> _safeAction;
    std::shared_ptr<std::optional<bool>> _safeSavedTouchEnabled;

    static bool s_globalTouchIntercepted;
};
