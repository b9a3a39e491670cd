#pragma once

// Counter: an invisible Layer that calls back every `tickStep` seconds for `timeCount` ticks and
// then reports that it is over. It runs on the engine's global scheduler, so it keeps going when
// its node is paused or leaves the scene: the owner must call closeCounter() when it leaves.
//
//   auto counter = Counter::create({.timeCount = 30, .tickStep = 0.1f});
//   counter->setTickCallback([](Counter& c) { ... c.curTimeCount ... });   // 0..29
//   counter->setTickOverCallback([](Counter&) { ... });                    // at 3.1 s
//   scene->addChild(counter);
//   counter->openCounter();
//   ...
//   counter->closeCounter();   // in the owner's onExit

#include <functional>
#include <memory>
#include <optional>

#include "engine/scheduler.h"
#include "toolkit/layer.h"

struct CounterOptions {
    std::optional<int> timeCount;
    std::optional<float> tickStep;
};

class Counter : public Layer {
  public:
    using Callback = std::function<void(Counter&)>;

    static std::shared_ptr<Counter> create(const CounterOptions& options = {});
    Counter();
    ~Counter() override;

    int timeCount = 30;
    float tickStep = 1.0f;
    int curTimeCount = 0;
    Callback tickBeforeCallback;
    Callback tickCallback;
    Callback tickOverCallback;

    // Values of 0 or less (or none) are ignored.
    void setTimeCount(std::optional<int> count);
    void setTickStep(std::optional<float> step);
    void setTickBeforeCallback(Callback callback) { tickBeforeCallback = std::move(callback); }
    void setTickCallback(Callback callback) { tickCallback = std::move(callback); }
    void setTickOverCallback(Callback callback) { tickOverCallback = std::move(callback); }

    // Starts a run; on a running counter only restarts the count (the ticks keep their phase).
    void openCounter();
    // Ends the run and calls the over callback, also when nothing was running.
    void closeCounter();
    void tick();

    bool isCounting() const { return _handle.has_value(); }

  private:
    // The repeating call while a run is active (cancelled when dropped).
    std::optional<engine::GlobalTimer> _handle;
};
