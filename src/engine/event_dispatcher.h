#pragma once

// Delivers touches and the back key to handlers registered by nodes. A handler refers to its
// node weakly; it is dropped when the node goes away or is cleaned up, and it is served only
// while its node runs in the given scene. Handlers are tried front to back: the node drawn
// last first; among handlers of one node, the newest first.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/touch.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
  public:
    using HandlerId = std::uint64_t;

    HandlerId addTouchHandler(const std::shared_ptr<Node>& node, TouchHandler handler);
    HandlerId addBackKeyHandler(const std::shared_ptr<Node>& node, std::function<void()> fn);
    void removeHandler(HandlerId id);
    void removeHandlersForNode(const Node* node);
    bool hasTouchHandler(const Node* node) const;

    // Delivers a touch phase at a world point to handlers in `scene`. For Began, returns
    // whether a handler claimed the touch; for the other phases, whether one received it.
    // One sequence runs at a time: a Began with another id while one is open is ignored, and
    // so are the other phases of that id; a Began with the open sequence's id (its end was
    // lost) cancels the open sequence first.
    bool dispatchTouch(TouchPhase phase, const Vec2& point, const Scene* scene, int id = 0);
    // Ends the open sequence, if any, with Cancelled at its last point (the application went
    // to the background). Returns whether a handler received it.
    bool cancelActiveTouch(const Scene* scene);
    // Delivers the back key to the front-most back-key handler in `scene`; false if none.
    bool dispatchBackKey(const Scene* scene);

    // Drops the claims of the current touch without telling anyone.
    void forgetActiveTouch();
    bool hasActiveTouch() const { return _touchActive; }
    const Touch& getCurrentTouch() const { return _touch; }

  private:
    struct Entry {
        HandlerId id = 0;
        std::weak_ptr<Node> node;
        const Node* key = nullptr;
        TouchHandler touch;
        std::function<void()> backKey;
        bool isTouch = false;
        bool removed = false;
    };
    std::vector<std::size_t> orderedCandidates(bool touch, const Scene* scene);
    bool deliverToClaimed(TouchPhase phase, const Vec2& point, const Scene* scene);
    void purge();

    std::vector<Entry> _entries;
    HandlerId _nextId = 1;
    int _dispatchDepth = 0;
    std::vector<HandlerId> _claimed;
    Touch _touch;
    bool _touchActive = false;
};

}  // namespace engine
