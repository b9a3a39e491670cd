/*
 * Passes a single touch down a tree of layers and falls back to a layer's own handlers when no
 * responder swallows it. Engine touches enter through the closures made in enableTouchDispatching
 * and reach onTouch, which hit-tests responders on began, marks those taking part and calls their
 * onTouch, so a nested dispatcher repeats the same steps on its own list. From began to the end of
 * the sequence, list changes go to buffers. The remaining code forwards node events, hooks up the
 * Android back key and blocks hits while an action runs.
 */
#include "toolkit/layer.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/device.h"
#include "core/utils.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "toolkit/quit_question.h"

// One flag for all layers: setGlobalTouchIntercepted sets it, and the next phase that onTouch
// really dispatches, on whichever layer, clears it.
bool Layer::s_globalTouchIntercepted = false;

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    // A plain layer fills the design area and is positioned by its lower-left corner.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(engine::Director::getInstance().getWinSize());
}

Layer::~Layer() = default;

// shared_from_this needs a shared_ptr owner, so this must not be called from a constructor or on a
// layer built on the stack.
std::shared_ptr<Layer> Layer::sharedLayer() {
    return std::static_pointer_cast<Layer>(shared_from_this());
}

// ---------------------------------------------------------------------------------------------
// Hit test

bool Layer::touchHit(float x, float y) {
    if (!isTouchEnabled || !isVisible()) {
        return false;
    }
    const engine::Size size = getContentSize();
    const float w = size.width * touchHitScaleX;
    const float h = size.height * touchHitScaleY;
    // Half of the growth goes to each side. A width of 100 with scale 1.5 gives w = 150 and dx =
    // 25, so the rectangle runs from -25 to 125 before the offset is added.
    const float dx = (w - size.width) / 2.0f;
    const float dy = (h - size.height) / 2.0f;
    const engine::Rect hitRect(-dx + touchHitOffset.x, -dy + touchHitOffset.y, w, h);
    const engine::Vec2 local = convertToNodeSpace({x, y});
    if (!hitRect.containsPoint(local)) {
        return false;
    }
    // The strict pixel test decides alone: when both transparency flags are set, the responders
    // below are not asked.
    if (touchThroughTransparentStrict) {
        return !Utils::sharedUtils().transparentHitTest(*this, local);
    }
    if (touchThroughTransparent) {
        // Responders get the world point, not `local`, because each converts it to its own space.
        for (const auto& weak : touchResponders) {
            if (auto responder = weak.lock(); responder && responder->touchHit(x, y)) {
                return true;
            }
        }
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Own handlers

bool Layer::onTouchBegan(float x, float y) {
    if (touchBeganHandler) {
        return touchBeganHandler(*this, x, y);
    }
    return true;
}

void Layer::onTouchMoved(float x, float y) {
    if (touchMovedHandler) {
        touchMovedHandler(*this, x, y);
    }
}

// Also runs for a cancelled touch, and the handlers are not told which of the two it was.
void Layer::onTouchEnded(float x, float y) {
    if (touchEndedHandler) {
        touchEndedHandler(*this, x, y);
    }
    if (tapHandler) {
        tapHandler(*this);
    }
}

// ---------------------------------------------------------------------------------------------
// Dispatch

bool Layer::onTouch(TouchPhase phase, float x, float y) {
    // This returns before any state changes, so an end dropped here leaves touchHasBegan set; the
    // began closure in enableTouchDispatching closes such a leftover sequence.
    if (G::isAndroid && G::isBackground) {
        engine::log("++++++ discard touch events when application is in background ++++++");
        return false;
    }

    const bool isEnd = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (phase == TouchPhase::Began) {
        // A second began inside a sequence is refused. With the intercepted flag set, the old
        // sequence is ended first, which also clears the flag; this began is still refused, and
        // the next one starts afresh.
        if (touchHasBegan) {
            if (s_globalTouchIntercepted) {
                onTouch(TouchPhase::Ended, x, y);
            }
            return false;
        }
        touchHasBegan = true;
        isTouchFlag = true;
    } else if (isEnd) {
        // An end without a began, for example a second end for the same touch, stops here so that
        // tapHandler does not fire for it.
        if (!touchHasBegan) {
            return true;
        }
        touchHasBegan = false;
    }

    changeTouchRespondersLock = true;
    s_globalTouchIntercepted = false;

    // Walk a snapshot: responders' callbacks may re-sort or empty the live list.
    const std::vector<std::weak_ptr<Layer>> responders = touchResponders;
    bool swallowed = false;
    bool kept = false;
    for (const auto& weak : responders) {
        auto responder = weak.lock();
        if (!responder) {
            continue;
        }
        // The hit test counts only at began. Later phases go to the marked responders even if the
        // finger has left their rectangle or they have been disabled since, so each one that began
        // also gets its end.
        const bool takesPart =
            responder->isTouchFlag || (phase == TouchPhase::Began && responder->touchHit(x, y));
        if (!takesPart) {
            continue;
        }
        if (phase == TouchPhase::Began) {
            responder->isTouchFlag = true;
        }
        // Overwritten by each responder in turn, but read only after a swallow, so it ends up as
        // the swallowing responder's answer. A responder that refuses the touch still swallows it
        // and stays marked.
        kept = responder->onTouch(phase, x, y);
        if (isEnd) {
            responder->isTouchFlag = false;
        }
        if (responder->swallowTouch) {
            swallowed = true;
            break;
        }
    }

    if (isEnd) {
        isTouchFlag = false;
    }
    // On an end this comes before the layer's own handlers, so a tapHandler that adds or removes
    // responders changes the list at once. During began and moved the flag is still set and such
    // requests wait.
    if (!isTouchFlag) {
        flushTouchResponderBuffers();
    }

    if (swallowed) {
        return kept;
    }
    switch (phase) {
        case TouchPhase::Began:
            return onTouchBegan(x, y);
        case TouchPhase::Moved:
            onTouchMoved(x, y);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            onTouchEnded(x, y);
            return true;
    }
    return true;
}

void Layer::flushTouchResponderBuffers() {
    // Move the buffers out first: a removal or insertion may run code that buffers again.
    auto removals = std::move(deleteTouchRespondersBuffer);
    auto insertions = std::move(insertTouchRespondersBuffer);
    deleteTouchRespondersBuffer.clear();
    insertTouchRespondersBuffer.clear();
    // Removals go first, so a layer with both requests buffered in one sequence ends up in the
    // list, whichever was asked first.
    for (const auto& weak : removals) {
        if (auto responder = weak.lock()) {
            realRemoveFromTouchResponders(responder);
        }
    }
    for (const auto& weak : insertions) {
        if (auto responder = weak.lock()) {
            realAddToTouchResponders(responder);
        }
    }
    // Unlocked only after both passes: a request made by code they run lands in the emptied
    // buffers and waits for the next flush.
    changeTouchRespondersLock = false;
}

void Layer::enableTouchDispatching(bool on) {
    auto& events = engine::Director::getInstance().getEventDispatcher();
    // Zero means no handler is registered. Dropping the old one first keeps a repeated call from
    // delivering each touch twice.
    if (_touchHandlerId != 0) {
        events.removeHandler(_touchHandlerId);
        _touchHandlerId = 0;
    }
    if (!on) {
        return;
    }
    // The closures hold the layer weakly, so they do not keep it alive; once it is gone they
    // report the touch as unclaimed.
    std::weak_ptr<Layer> weakSelf = sharedLayer();
    auto deliver = [weakSelf](TouchPhase phase, const engine::Touch& touch) {
        auto self = weakSelf.lock();
        return self && self->onTouch(phase, touch.location.x, touch.location.y);
    };
    engine::TouchHandler handler;
    handler.onBegan = [weakSelf](const engine::Touch& touch) {
        auto self = weakSelf.lock();
        if (!self) {
            return false;
        }
        // With the intercepted flag set, the stale sequence is left to onTouch, which ends it but
        // refuses this began. Here it is cancelled and the same touch can then open a new
        // sequence.
        if (self->touchHasBegan && !s_globalTouchIntercepted) {
            // The engine holds no sequence for this layer, so the one the layer is inside lost
            // its end (the layer left the scene mid-touch and came back): close it, or the
            // layer would refuse every touch from now on.
            self->onTouch(TouchPhase::Cancelled, touch.location.x, touch.location.y);
        }
        // Must be read after the stale sequence is closed and before began is dispatched; only
        // then does it tell a newly opened sequence from a second began inside a running one.
        const bool hadBegun = self->touchHasBegan;
        const bool claimed = self->onTouch(TouchPhase::Began, touch.location.x, touch.location.y);
        // A began that opened a sequence is claimed from the engine even when the layer's
        // handlers refused it: otherwise the sequence would never get its end and the layer
        // would refuse every later touch.
        return claimed || (!hadBegun && self->touchHasBegan);
    };
    handler.onMoved = [deliver](const engine::Touch& t) { deliver(TouchPhase::Moved, t); };
    handler.onEnded = [deliver](const engine::Touch& t) { deliver(TouchPhase::Ended, t); };
    handler.onCancelled = [deliver](const engine::Touch& t) { deliver(TouchPhase::Cancelled, t); };
    _touchHandlerId = events.addTouchHandler(sharedLayer(), std::move(handler));
}

// ---------------------------------------------------------------------------------------------
// Responder list

void Layer::setTouchPriority(int priority) {
    if (priority == _touchPriority) {
        return;
    }
    _touchPriority = priority;
    // Takes effect even in mid-sequence, since the lock covers additions and removals but not
    // sorting; the walk in onTouch uses its own copy of the list.
    if (auto dispatcher = touchDispatcher.lock()) {
        dispatcher->reorderTouchResponders();
    }
}

int Layer::getTouchPriority() const {
    return _touchPriority;
}

void Layer::realAddToTouchResponders(const std::shared_ptr<Layer>& responder) {
    if (!responder) {
        return;
    }
    responder->isTouchEnabled = true;
    responder->touchDispatcher = sharedLayer();
    const int priority = responder->getTouchPriority();
    // Goes in front of the first live entry of equal or lower priority, so among equals the newest
    // is served first: adding a 5 to 10, 5, 5 puts it right after the 10. The list must already be
    // in descending order for this to work.
    auto at = std::find_if(touchResponders.begin(), touchResponders.end(),
                           [priority](const std::weak_ptr<Layer>& weak) {
                               auto other = weak.lock();
                               return other && other->getTouchPriority() <= priority;
                           });
    touchResponders.insert(at, responder);
}

void Layer::addToTouchResponders(const std::shared_ptr<Layer>& responder) {
    if (changeTouchRespondersLock) {
        // Held weakly, so a layer that has been destroyed by the end of the sequence is skipped at
        // the flush.
        insertTouchRespondersBuffer.push_back(responder);
    } else {
        realAddToTouchResponders(responder);
    }
}

void Layer::realRemoveFromTouchResponders(const std::shared_ptr<Layer>& responder) {
    if (!responder) {
        return;
    }
    responder->isTouchEnabled = false;
    responder->touchDispatcher.reset();
    auto at = std::find_if(
        touchResponders.begin(), touchResponders.end(),
        [&responder](const std::weak_ptr<Layer>& weak) { return weak.lock() == responder; });
    if (at != touchResponders.end()) {
        touchResponders.erase(at);
    }
}

void Layer::removeFromTouchResponders(const std::shared_ptr<Layer>& responder) {
    if (changeTouchRespondersLock) {
        deleteTouchRespondersBuffer.push_back(responder);
    } else {
        realRemoveFromTouchResponders(responder);
    }
}

void Layer::removeAllTouchResponders() {
    // The buffers are not touched, so an insertion already waiting still enters the list at the
    // flush.
    touchResponders.clear();
}

void Layer::reorderTouchResponders() {
    // Entries whose layer is gone sort last.
    auto priorityOf = [](const std::weak_ptr<Layer>& weak) {
        auto layer = weak.lock();
        return layer ? layer->getTouchPriority() : std::numeric_limits<int>::min();
    };
    // The sort is stable, so layers of equal priority keep their current order.
    std::stable_sort(touchResponders.begin(), touchResponders.end(),
                     [&](const std::weak_ptr<Layer>& a, const std::weak_ptr<Layer>& b) {
                         return priorityOf(a) > priorityOf(b);
                     });
}

void Layer::setGlobalTouchIntercepted(bool intercepted) {
    s_globalTouchIntercepted = intercepted;
}

bool Layer::isGlobalTouchIntercepted() {
    return s_globalTouchIntercepted;
}

// ---------------------------------------------------------------------------------------------
// Safety operations

std::shared_ptr<engine::Action> Layer::runActionSafe(
    std::shared_ptr<engine::FiniteTimeAction> action) {
    if (_safeAction) {
        stopAction(_safeAction);
        _safeAction.reset();
        // A sequence stopped halfway never reaches its restore step, so the old flag is put back
        // here. Otherwise the code below would save false as the value to restore, and a layer
        // that was touchable before the first action would stay untouchable after the second.
        if (_safeSavedTouchEnabled && _safeSavedTouchEnabled->has_value()) {
            isTouchEnabled = **_safeSavedTouchEnabled;
        }
        _safeSavedTouchEnabled.reset();
    }
    // Untouchable from this call on, not from the sequence's first step a frame later: a touch
    // in between (a second tap on a bench that was just locked) must not get through.
    auto saved = std::make_shared<std::optional<bool>>(isTouchEnabled);
    isTouchEnabled = false;
    // The closure holds a plain `this`, so the sequence must not outlive the layer it runs on.
    auto restore = engine::CallFunc::create([this, saved] {
        if (saved->has_value()) {
            isTouchEnabled = **saved;
        }
    });
    auto sequence = engine::Sequence::create(
        std::vector<std::shared_ptr<engine::FiniteTimeAction>>{std::move(action), restore});
    _safeAction = runAction(std::static_pointer_cast<engine::Action>(sequence));
    _safeSavedTouchEnabled = saved;
    return _safeAction;
}

void Layer::enableKeypadHandling(bool on) {
    if (!G::isAndroid) {
        return;
    }
    auto& events = engine::Director::getInstance().getEventDispatcher();
    // As with touches, the old handler goes first, so enabling twice does not ask the question
    // twice for one key press.
    if (_backKeyHandlerId != 0) {
        events.removeHandler(_backKeyHandlerId);
        _backKeyHandlerId = 0;
    }
    if (!on) {
        return;
    }
    _backKeyHandlerId = events.addBackKeyHandler(sharedLayer(), askToQuitGame);
}

void Layer::applyLayoutImage(const LayoutRecord& /*record*/) {}

// ---------------------------------------------------------------------------------------------
// Node events

void Layer::onEnter() {
    engine::Node::onEnter();
    if (onEnterHandler) {
        onEnterHandler(*this);
    }
}

void Layer::onExit() {
    engine::Node::onExit();
    if (onExitHandler) {
        onExitHandler(*this);
    }
}

void Layer::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    if (onEnterTransitionFinishHandler) {
        onEnterTransitionFinishHandler(*this);
    }
}

void Layer::onExitTransitionDidStart() {
    engine::Node::onExitTransitionDidStart();
    if (onExitTransitionStartHandler) {
        onExitTransitionStartHandler(*this);
    }
}

void Layer::cleanup() {
    // Unlike in the other node events, the handler runs before the engine's part, so it sees the
    // node before its cleanup.
    if (onCleanupHandler) {
        onCleanupHandler(*this);
    }
    engine::Node::cleanup();
}
