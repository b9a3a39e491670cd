/*
 * Runs one pass per frame over lists that callbacks may change while it walks them. Removed nodes
 * leave null holes and cancelled timers are just flagged, so indices hold until the lists are
 * compacted after the pass. Timers scheduled during a pass wait in a second list for the next one.
 * Handle and scheduler share a timer's state, so either may be destroyed first.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

struct GlobalTimer::State {
    std::function<void(float)> fn;
    TimerClock clock;
    bool cancelled = false;
    bool done = false;
};

GlobalTimer& GlobalTimer::operator=(GlobalTimer&& other) noexcept {
    if (this != &other) {
        cancel();
        _state = std::move(other._state);
    }
    return *this;
}

void GlobalTimer::cancel() {
    if (_state) {
        // The callback may be running right now, so the timer is flagged here and erased after the
        // pass.
        _state->cancelled = true;
        _state.reset();
    }
}

bool GlobalTimer::isActive() const {
    return _state && !_state->cancelled && !_state->done;
}

// With interval 1, repeat 2 and delay 3, calls fall due at 3, 4 and 5 seconds. A delay of 0 or
// less skips the waiting phase.
void TimerClock::reset(float newInterval, unsigned newRepeat, float newDelay) {
    interval = newInterval < 0.0f ? 0.0 : static_cast<double>(newInterval);
    repeat = newRepeat;
    delay = static_cast<double>(newDelay);
    executed = 0;
    elapsed = 0.0;
    waitingDelay = newDelay > 0.0f;
}

Scheduler::~Scheduler() {
    for (Node* n : _nodes) {
        if (n != nullptr) {
            n->_schedulerSlot = -1;
        }
    }
    // Handles that outlive the scheduler then report inactive.
    for (auto& g : _globals) {
        g->done = true;
    }
    for (auto& g : _newGlobals) {
        g->done = true;
    }
}

GlobalTimer Scheduler::scheduleGlobal(std::function<void(float)> fn, float interval,
                                      unsigned repeat, float delay) {
    auto state = std::make_shared<GlobalTimer::State>();
    state->fn = std::move(fn);
    state->clock.reset(interval, repeat, delay);
    if (!state->fn) {
        state->done = true;
        return GlobalTimer(state);
    }
    (_ticking ? _newGlobals : _globals).push_back(state);
    return GlobalTimer(state);
}

std::size_t Scheduler::globalTimerCount() const {
    std::size_t n = 0;
    for (const auto& g : _globals) {
        n += (!g->cancelled && !g->done) ? 1 : 0;
    }
    for (const auto& g : _newGlobals) {
        n += (!g->cancelled && !g->done) ? 1 : 0;
    }
    return n;
}

void Scheduler::addNode(Node* node) {
    node->_schedulerSlot = static_cast<std::ptrdiff_t>(_nodes.size());
    _nodes.push_back(node);
}

void Scheduler::removeNode(Node* node) {
    std::ptrdiff_t slot = node->_schedulerSlot;
    // A node without a matching slot must not count as a hole twice.
    if (slot < 0 || static_cast<std::size_t>(slot) >= _nodes.size() ||
        _nodes[static_cast<std::size_t>(slot)] != node) {
        node->_schedulerSlot = -1;
        return;
    }
    _nodes[static_cast<std::size_t>(slot)] = nullptr;
    node->_schedulerSlot = -1;
    ++_holes;
    // Compacting moves slots, so it waits while a tick is indexing them. With 65 holes it runs
    // only below 130 slots, which keeps removal cheap.
    if (!_ticking && _holes > 64 && _holes * 2 > _nodes.size()) {
        compact();
    }
}

void Scheduler::compact() {
    if (_holes == 0) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        Node* n = _nodes[i];
        if (n != nullptr) {
            n->_schedulerSlot = static_cast<std::ptrdiff_t>(out);
            _nodes[out++] = n;
        }
    }
    _nodes.resize(out);
    _holes = 0;
}

void Scheduler::tick(float dt) {
    _ticking = true;
    // Nodes added during the pass land beyond this count and first tick next frame.
    std::size_t n = _nodes.size();
    for (std::size_t i = 0; i < n; ++i) {
        Node* node = _nodes[i];
        if (node != nullptr) {
            node->tickScheduled(dt);
        }
    }
    for (std::size_t i = 0; i < _globals.size(); ++i) {
        GlobalTimer::State* g = _globals[i].get();
        if (g->cancelled || g->done) {
            continue;
        }
        bool more = g->clock.advance(dt, [g](float callDt) {
            g->fn(callDt);
            // Stops the remaining catch-up calls once the callback cancels its own timer.
            return !g->cancelled;
        });
        if (!more) {
            g->done = true;
        }
    }
    _ticking = false;
    std::erase_if(_globals, [](const std::shared_ptr<GlobalTimer::State>& g) {
        if (g->cancelled || g->done) {
            // A finished timer's handle may keep the state alive much longer.
            g->fn = nullptr;  // release captures now
            return true;
        }
        return false;
    });
    if (!_newGlobals.empty()) {
        for (auto& g : _newGlobals) {
            _globals.push_back(std::move(g));
        }
        _newGlobals.clear();
    }
    compact();
}

}  // namespace engine
