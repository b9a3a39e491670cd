/*
 * Checks when a Counter calls its callbacks: one on opening, one for each tick with the current
 * count, and one at the end. record() stores these calls in the fixture with their game time, and
 * the tests step frames and compare the times. The counter runs on the director's global
 * scheduler, so several tests also check how many timers are registered there. They cover
 * reopening, closing twice, and a counter that is paused, taken off the scene or dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/director.h"
#include "toolkit/counter.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

class CounterTest : public ToolkitTest {
  protected:
    // Game time rather than wall time, so the expected tick moments do not depend on the speed of
    // the machine.
    double now() const { return engine::Director::getInstance().getTotalTime(); }

    // Records when each callback ran (game time since opening) and the count it saw.
    void record(Counter& counter) {
        // The lambdas read openedAt when they run, so a test that compares times must set it
        // before openCounter(). Tests that only count calls leave it at 0.
        counter.setTickBeforeCallback([this](Counter&) { ++befores; });
        counter.setTickCallback([this](Counter& c) {
            tickTimes.push_back(now() - openedAt);
            tickCounts.push_back(c.curTimeCount);
        });
        counter.setTickOverCallback([this](Counter&) { overTimes.push_back(now() - openedAt); });
    }

    int befores = 0;
    double openedAt = 0.0;
    std::vector<double> tickTimes;
    std::vector<int> tickCounts;
    std::vector<double> overTimes;
};

// Thirty ticks come at 0.1 to 3.0 s with counts 0 to 29, and the end follows one step after the
// last tick, at 3.1 s. The run of 4 s leaves room for an extra tick or a second end to show up.
TEST_F(CounterTest, LoadingSettingsTickThirtyTimesThenEnd) {
    auto counter = Counter::create({.timeCount = 30, .tickStep = 0.1f});
    root->addChild(counter);
    record(*counter);
    openedAt = now();
    counter->openCounter();
    EXPECT_EQ(befores, 1);
    EXPECT_TRUE(counter->isCounting());
    stepSeconds(4.0f);

    ASSERT_EQ(tickTimes.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        // Half a frame of tolerance means that each tick must land on the expected frame; one
        // frame early or late fails.
        EXPECT_NEAR(tickTimes[i], 0.1 * (i + 1), kFrame / 2) << "tick " << i;
        EXPECT_EQ(tickCounts[i], i);
    }
    ASSERT_EQ(overTimes.size(), 1u);
    EXPECT_NEAR(overTimes[0], 3.1, kFrame / 2);
    EXPECT_FALSE(counter->isCounting());
    // A finished counter must also leave the scheduler, not just stop reporting.
    EXPECT_EQ(engine::Director::getInstance().getScheduler().globalTimerCount(), 0u);
}

// Zero and negative values count as not given, for the options as well as for the setters, so the
// defaults of 30 ticks and 1 s remain.
TEST_F(CounterTest, OptionsReplaceDefaultsOnlyWhenPositive) {
    struct Case {
        CounterOptions options;
        int timeCount;
        float tickStep;
    };
    const Case cases[] = {
        {{}, 30, 1.0f},
        {{.timeCount = 0, .tickStep = -1.0f}, 30, 1.0f},
        {{.timeCount = 5, .tickStep = 0.5f}, 5, 0.5f},
        {{.timeCount = -3, .tickStep = 0.0f}, 30, 1.0f},
    };
    for (const Case& c : cases) {
        auto counter = Counter::create(c.options);
        EXPECT_EQ(counter->timeCount, c.timeCount);
        EXPECT_FLOAT_EQ(counter->tickStep, c.tickStep);
    }
    auto counter = Counter::create();
    counter->setTimeCount(std::nullopt);
    counter->setTickStep(0.0f);
    counter->setTimeCount(-1);
    EXPECT_EQ(counter->timeCount, 30);
    EXPECT_FLOAT_EQ(counter->tickStep, 1.0f);
    EXPECT_FALSE(counter->isVisible());
}

// closeCounter() calls the end callback each time, whether or not the counter is running, so
// callers must expect repeats. No time passes before the closing, hence no ticks.
TEST_F(CounterTest, ClosingTwiceReportsTheEndTwice) {
    auto counter = Counter::create({.timeCount = 3, .tickStep = 0.1f});
    record(*counter);
    counter->openCounter();
    counter->closeCounter();
    counter->closeCounter();
    EXPECT_EQ(overTimes.size(), 2u);
    stepSeconds(1.0f);
    EXPECT_TRUE(tickTimes.empty());
}

TEST_F(CounterTest, ReopeningARunningCounterRestartsTheCountOnTheSameTimer) {
    auto counter = Counter::create({.timeCount = 5, .tickStep = 0.1f});
    record(*counter);
    openedAt = now();
    counter->openCounter();
    // Ticks at 0.1 and 0.2 s have run; the next one is due at 0.3 s.
    step(15);  // 0.25 s: two ticks so far
    ASSERT_EQ(tickTimes.size(), 2u);
    counter->openCounter();
    EXPECT_EQ(befores, 2);
    EXPECT_EQ(counter->curTimeCount, 0);
    // A second timer would make every tick count double.
    EXPECT_EQ(engine::Director::getInstance().getScheduler().globalTimerCount(), 1u);
    stepSeconds(1.0f);
    // The ticks keep their phase (0.3, 0.4, ...) and the count starts again at 0.
    ASSERT_EQ(tickTimes.size(), 7u);
    EXPECT_NEAR(tickTimes[2], 0.3, kFrame / 2);
    EXPECT_EQ((std::vector<int>(tickCounts.begin() + 2, tickCounts.end())),
              (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(overTimes.size(), 1u);
    // The five new ticks run from 0.3 to 0.7 s, and the end comes one step later.
    EXPECT_NEAR(overTimes[0], 0.8, kFrame / 2);
}

// The counter must be fully stopped before it calls the end callback; otherwise finishing the
// first run would also stop the one opened inside the callback. Two runs of two ticks give four
// ticks and two ends.
TEST_F(CounterTest, OverCallbackMayStartASecondRun) {
    auto counter = Counter::create({.timeCount = 2, .tickStep = 0.1f});
    record(*counter);
    bool retried = false;
    // Replaces only the end callback set by record(); its tick callback still counts.
    counter->setTickOverCallback([&](Counter& c) {
        overTimes.push_back(now());
        // Without this flag each end would open another run, and the counter would never stop.
        if (!retried) {
            retried = true;
            c.openCounter();
        }
    });
    counter->openCounter();
    stepSeconds(1.0f);
    EXPECT_EQ(tickTimes.size(), 4u);
    EXPECT_EQ(overTimes.size(), 2u);
    EXPECT_FALSE(counter->isCounting());
}

// The timer does not depend on the node's pause state or its place in the scene. The test keeps
// its own pointer, so taking the counter off its parent does not destroy it. In 0.65 s, six of the
// ten ticks run.
TEST_F(CounterTest, KeepsCountingWhenItsNodeIsPausedOrOffTheScene) {
    auto counter = Counter::create({.timeCount = 10, .tickStep = 0.1f});
    record(*counter);
    root->addChild(counter);
    counter->pause();
    counter->openCounter();
    stepSeconds(0.35f);
    counter->removeFromParent();
    stepSeconds(0.3f);
    EXPECT_EQ(tickTimes.size(), 6u);
    counter->closeCounter();
}

// The counter is not on the scene, and the recorded lambdas capture only the fixture, so the end
// of the block drops the last reference. Its timer must go with it, or it would fire on a dead
// object.
TEST_F(CounterTest, DroppingARunningCounterStopsItsTimer) {
    {
        auto counter = Counter::create({.timeCount = 10, .tickStep = 0.1f});
        record(*counter);
        counter->openCounter();
        // Seven frames are about 0.117 s, just enough for the first tick.
        step(7);
    }
    stepSeconds(1.0f);
    EXPECT_EQ(tickTimes.size(), 1u);
    EXPECT_EQ(engine::Director::getInstance().getScheduler().globalTimerCount(), 0u);
}

}  // namespace
}  // namespace toolkit_test
