#pragma once

// The per-frame scheduler, owned by the Director. It ticks the nodes that have actions,
// scheduled calls or a per-frame update (while they run and are not paused) in the order they
// became active, then the global timers.
//
// Global timers are not bound to a node: they run until cancelled, also while no scene is
// running. Their handle (GlobalTimer) cancels the timer when it is destroyed or cancel() is
// called; keep it as long as the timer should run.

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Node;

class GlobalTimer {
  public:
    GlobalTimer() = default;
    ~GlobalTimer() { cancel(); }
    GlobalTimer(GlobalTimer&& other) noexcept = default;
    GlobalTimer& operator=(GlobalTimer&& other) noexcept;
    GlobalTimer(const GlobalTimer&) = delete;
    GlobalTimer& operator=(const GlobalTimer&) = delete;

    void cancel();
    // True until cancelled or until it has made all its calls.
    bool isActive() const;

  private:
    friend class Scheduler;
    struct State;
    explicit GlobalTimer(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn(dt) every `interval` seconds (each frame when 0), first after `delay` when it is
    // positive, repeat + 1 times in all.
    [[nodiscard]] GlobalTimer scheduleGlobal(std::function<void(float)> fn, float interval,
                                             unsigned repeat = REPEAT_FOREVER, float delay = 0.0f);

    // One frame: nodes first, then global timers.
    void tick(float dt);

    // Nodes currently registered for ticks.
    std::size_t activeNodeCount() const { return _nodes.size() - _holes; }
    std::size_t globalTimerCount() const;

  private:
    friend class Node;
    void addNode(Node* node);
    void removeNode(Node* node);
    void compact();

    std::vector<Node*> _nodes;
    std::size_t _holes = 0;
    bool _ticking = false;
    std::vector<std::shared_ptr<GlobalTimer::State>> _globals;
    std::vector<std::shared_ptr<GlobalTimer::State>> _newGlobals;
};

// Shared timer bookkeeping for node timers and global timers. Advances `elapsed` by dt and
// calls fire(dtOfCall) for every due call; returns false once all calls are made.
struct TimerClock {
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned executed = 0;
    double elapsed = 0.0;
    bool waitingDelay = false;

    void reset(float interval, unsigned repeat, float delay);
    // Calls fire(dt) for each call due in this frame; stops early when fire returns false.
    template <typename F>
    bool advance(float dt, F&& fire);
    bool finished() const {
        return repeat != std::numeric_limits<unsigned>::max() && executed > repeat;
    }
};

template <typename F>
bool TimerClock::advance(float dt, F&& fire) {
    elapsed += static_cast<double>(dt);
    if (waitingDelay) {
        if (elapsed + 1e-6 < delay) {
            return true;
        }
        elapsed -= delay;
        waitingDelay = false;
        ++executed;
        if (!fire(static_cast<float>(delay)) || finished()) {
            return !finished();
        }
        if (interval <= 0.0) {
            elapsed = 0.0;
            return true;
        }
    }
    if (interval <= 0.0) {
        float callDt = static_cast<float>(elapsed);
        elapsed = 0.0;
        ++executed;
        fire(callDt);
        return !finished();
    }
    // Catch up on missed calls, but never spin on a long stall.
    int guard = 0;
    while (elapsed + 1e-6 >= interval) {
        elapsed -= interval;
        if (elapsed < 0.0) {
            elapsed = 0.0;
        }
        ++executed;
        if (!fire(static_cast<float>(interval)) || finished()) {
            return !finished();
        }
        if (++guard >= 1000) {
            elapsed = 0.0;
            break;
        }
    }
    return true;
}

}  // namespace engine
