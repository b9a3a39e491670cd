/*
 * Routes touches and the back key to handlers registered for nodes, front-most first, as long as
 * the node is running in the given scene. A touch that begins is offered to the candidates, and
 * the ids of those that accept are remembered; the rest of the sequence goes to them alone.
 * Handlers may register, remove or dispatch again while being called. For that reason removal only
 * marks an entry during a dispatch, and the list is compacted once the outermost one has ended.
 */
#include "engine/event_dispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Visit order index (drawing order) of each node in `wanted`, by walking the tree.
void drawOrder(const Node* node, std::vector<const Node*>& wanted, std::vector<long>& order,
               long& counter) {
    // Relies on the children being sorted by z order: negative ones are numbered before their
    // parent, the others after it. A node with children at -1 and 0 gives 0 to the first, 1 to
    // itself and 2 to the second.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        drawOrder(children[i].get(), wanted, order, counter);
    }
    long mine = counter++;
    // The scan does not stop at a match, since a node with several handlers appears several times.
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (wanted[k] == node) {
            order[k] = mine;
        }
    }
    for (; i < children.size(); ++i) {
        drawOrder(children[i].get(), wanted, order, counter);
    }
}

}  // namespace

EventDispatcher::HandlerId EventDispatcher::addTouchHandler(const std::shared_ptr<Node>& node,
                                                            TouchHandler handler) {
    Entry e;
    e.id = _nextId++;
    e.node = node;
    // The raw address serves only for comparison and is not dereferenced. It still identifies the
    // entry when the weak pointer can no longer be locked.
    e.key = node.get();
    e.touch = std::move(handler);
    e.isTouch = true;
    _entries.push_back(std::move(e));
    return _entries.back().id;
}

EventDispatcher::HandlerId EventDispatcher::addBackKeyHandler(const std::shared_ptr<Node>& node,
                                                              std::function<void()> fn) {
    Entry e;
    e.id = _nextId++;
    e.node = node;
    e.key = node.get();
    e.backKey = std::move(fn);
    _entries.push_back(std::move(e));
    return _entries.back().id;
}

void EventDispatcher::removeHandler(HandlerId id) {
    for (auto& e : _entries) {
        if (e.id == id) {
            // The mark takes effect at once, even in the middle of a dispatch, because delivery
            // checks it before calling a handler.
            e.removed = true;
        }
    }
    purge();
}

void EventDispatcher::removeHandlersForNode(const Node* node) {
    bool any = false;
    for (auto& e : _entries) {
        if (e.key == node) {
            e.removed = true;
            any = true;
        }
    }
    if (any) {
        purge();
    }
}

bool EventDispatcher::hasTouchHandler(const Node* node) const {
    for (const auto& e : _entries) {
        // The expiry test matters because a new node can be given the address of a destroyed one
        // whose entry is still listed.
        if (e.key == node && e.isTouch && !e.removed && !e.node.expired()) {
            return true;
        }
    }
    return false;
}

void EventDispatcher::purge() {
    // Erasing would shift the positions that a running dispatch holds, so it waits; the dispatch
    // calls purge again after lowering the depth.
    if (_dispatchDepth > 0) {
        return;
    }
    std::erase_if(_entries, [](const Entry& e) { return e.removed || e.node.expired(); });
}

// Returns positions in _entries, not ids. They hold only while nothing is erased, so the caller
// must have raised _dispatchDepth first.
std::vector<std::size_t> EventDispatcher::orderedCandidates(bool touch, const Scene* scene) {
    std::vector<std::size_t> picked;
    std::vector<const Node*> nodes;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.removed || e.isTouch != touch) {
            continue;
        }
        auto node = e.node.lock();
        if (!node || !node->isRunning() || node->getScene() != scene) {
            continue;
        }
        picked.push_back(i);
        nodes.push_back(node.get());
    }
    // The tree walk is needed only to rank several candidates; a single one is returned directly.
    if (picked.size() > 1 && scene != nullptr) {
        // A node the walk does not reach keeps -1 and sorts behind the others.
        std::vector<long> order(nodes.size(), -1);
        long counter = 0;
        drawOrder(scene, nodes, order, counter);
        std::vector<std::size_t> idx(picked.size());
        for (std::size_t k = 0; k < idx.size(); ++k) {
            idx[k] = k;
        }
        // Front (drawn last) first; for one node, the newest handler first.
        std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
            // Entries 0, 1 and 3 with drawing order 4, 7 and 7 come out as 3, 1, 0.
            if (order[a] != order[b]) {
                return order[a] > order[b];
            }
            return picked[a] > picked[b];
        });
        std::vector<std::size_t> sorted;
        sorted.reserve(idx.size());
        for (std::size_t k : idx) {
            sorted.push_back(picked[k]);
        }
        return sorted;
    }
    return picked;
}

bool EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& point, const Scene* scene,
                                    int id) {
    ++_dispatchDepth;
    bool result = false;
    if (phase == TouchPhase::Began) {
        // One sequence at a time. Another finger is ignored; the same finger down again means
        // its end was lost, so the open sequence is cancelled first: a holder never waits for
        // an end that will not come.
        if (_touchActive && id != _touch.id) {
            --_dispatchDepth;
            return false;
        }
        if (_touchActive) {
            deliverToClaimed(TouchPhase::Cancelled, _touch.location, scene);
        }
        _claimed.clear();
        // startLocation is set only here and stays for the whole sequence, while the other two
        // positions move with each delivery.
        _touch.id = id;
        _touch.location = point;
        _touch.previousLocation = point;
        _touch.startLocation = point;
        // Set before the handlers run, so a second finger dispatched from inside one is ignored
        // too.
        _touchActive = true;
        for (std::size_t index : orderedCandidates(true, scene)) {
            // Copy what we need: handlers may add entries (reallocating the list).
            HandlerId hid = _entries[index].id;
            auto node = _entries[index].node.lock();
            std::function<bool(const Touch&)> began = _entries[index].touch.onBegan;
            bool swallow = _entries[index].touch.swallowTouches;
            // A handler called earlier in this loop may have removed this entry or released its
            // node.
            if (!node || _entries[index].removed) {
                continue;
            }
            bool claimed = began ? began(_touch) : false;
            if (claimed) {
                _claimed.push_back(hid);
                result = true;
                // Swallowing hides the touch from the handlers behind. Those in front that claimed
                // it without swallowing stay in the sequence.
                if (swallow) {
                    break;
                }
            }
        }
        // With no claim the sequence closes at once: later moves of this finger are ignored, and
        // another finger may begin.
        if (_claimed.empty()) {
            _touchActive = false;
        }
    } else if (_touchActive && id == _touch.id) {
        result = deliverToClaimed(phase, point, scene);
    }
    --_dispatchDepth;
    purge();
    return result;
}

bool EventDispatcher::deliverToClaimed(TouchPhase phase, const Vec2& point, const Scene* scene) {
    bool result = false;
    _touch.previousLocation = _touch.location;
    _touch.location = point;
    // An end closes the sequence before the handlers run: one that starts a touch of its own
    // starts afresh.
    const bool ends = phase != TouchPhase::Moved;
    // The loop works on its own list, because a callback can clear or refill _claimed through a
    // nested dispatch or cancel.
    const std::vector<HandlerId> claimed = ends ? std::exchange(_claimed, {}) : _claimed;
    if (ends) {
        _touchActive = false;
    }
    for (HandlerId hid : claimed) {
        // Entries are found again by id, as positions may have changed since the touch began.
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [hid](const Entry& e) { return e.id == hid; });
        if (it == _entries.end() || it->removed) {
            continue;
        }
        auto node = it->node.lock();
        // A claim whose node has left the scene is skipped, not dropped; later moves reach it
        // again if the node returns.
        if (!node || !node->isRunning() || node->getScene() != scene) {
            continue;
        }
        // Copied before the call, since a handler that registers another one may reallocate the
        // list and destroy the function being run.
        std::function<void(const Touch&)> fn = phase == TouchPhase::Moved   ? it->touch.onMoved
                                               : phase == TouchPhase::Ended ? it->touch.onEnded
                                                                            : it->touch.onCancelled;
        // Counts as delivered even when the handler has no callback for this phase.
        result = true;
        if (fn) {
            fn(_touch);
        }
    }
    return result;
}

bool EventDispatcher::cancelActiveTouch(const Scene* scene) {
    if (!_touchActive) {
        return false;
    }
    ++_dispatchDepth;
    // Reuses the last known position, so the cancel reports no movement.
    const bool delivered = deliverToClaimed(TouchPhase::Cancelled, _touch.location, scene);
    --_dispatchDepth;
    purge();
    return delivered;
}

bool EventDispatcher::dispatchBackKey(const Scene* scene) {
    ++_dispatchDepth;
    bool handled = false;
    auto order = orderedCandidates(false, scene);
    // Only the front-most handler is considered. If its function is empty, the key stays unhandled
    // and is not passed to the next one.
    if (!order.empty()) {
        std::function<void()> fn = _entries[order.front()].backKey;
        if (fn) {
            fn();
            handled = true;
        }
    }
    --_dispatchDepth;
    purge();
    return handled;
}

void EventDispatcher::forgetActiveTouch() {
    // Calls no handler, unlike cancelActiveTouch. Further events of that finger are ignored until
    // it begins a new touch.
    _claimed.clear();
    _touchActive = false;
}

}  // namespace engine
