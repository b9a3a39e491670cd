/*
 * Counts ticks driven by the global scheduler. openCounter() starts the repeating call, which runs
 * tick() until the count is used up, and closeCounter() then cancels it and reports the end.
 */
#include "toolkit/counter.h"

#include "engine/director.h"
#include "engine/log.h"

std::shared_ptr<Counter> Counter::create(const CounterOptions& options) {
    auto counter = std::make_shared<Counter>();
    counter->setTimeCount(options.timeCount);
    counter->setTickStep(options.tickStep);
    return counter;
}

Counter::Counter() {
    setVisible(false);
    tickBeforeCallback = [](Counter&) {};
    tickCallback = [](Counter& c) { engine::log("counter tick %d", c.curTimeCount); };
    tickOverCallback = [](Counter&) { engine::log("counter over"); };
}

// A counter dropped while running takes its repeating call with it (the handle cancels it).
Counter::~Counter() = default;

void Counter::setTimeCount(std::optional<int> count) {
    if (count && *count > 0) {
        timeCount = *count;
    }
}

void Counter::setTickStep(std::optional<float> step) {
    if (step && *step > 0.0f) {
        tickStep = *step;
    }
}

void Counter::openCounter() {
    curTimeCount = 0;
    if (tickBeforeCallback) {
        tickBeforeCallback(*this);
    }
    if (_handle) {
        return;
    }
    // The scheduler must not keep the counter alive, or its destructor could not end the call.
    std::weak_ptr<Counter> weakSelf = std::static_pointer_cast<Counter>(shared_from_this());
    _handle = engine::Director::getInstance().getScheduler().scheduleGlobal(
        [weakSelf](float) {
            if (auto self = weakSelf.lock()) {
                self->tick();
            }
        },
        tickStep);
}

void Counter::tick() {
    // With timeCount 3, three calls tick with 0, 1 and 2, and the fourth ends the run.
    if (curTimeCount < timeCount) {
        if (tickCallback) {
            tickCallback(*this);
        }
        ++curTimeCount;
    } else {
        closeCounter();
    }
}

void Counter::closeCounter() {
    // Cleared before the over callback, so that callback can start a new run with openCounter().
    if (_handle) {
        _handle->cancel();
        _handle.reset();
    }
    if (tickOverCallback) {
        tickOverCallback(*this);
    }
}
