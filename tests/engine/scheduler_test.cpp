/*
 * Steps a running scene frame by frame and compares how often timers, updates and actions ran with
 * the time that passed. Node timers are known by a key and end with their node, while global
 * timers belong to a GlobalTimer handle and last as long as it does. The expected counts rest on
 * 60 frames per second, so one second of stepping gives 60 calls to a timer without an interval.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions.h"
#include "engine_fixture.h"

using namespace engine;

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    // repeat counts the calls after the first, so 2 gives three calls. A delay replaces the first
    // interval instead of adding to it: with interval 0.5 and delay 1.0 the calls come at 1.0, 1.5
    // and 2.0.
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        float seconds;
        int expectedCalls;
    };
    const Case cases[] = {
        {0.5f, Node::REPEAT_FOREVER, 0, 2.0f, 4},     // at 0.5, 1.0, 1.5, 2.0
        {0.5f, 2, 0, 5.0f, 3},                        // repeat + 1 calls
        {0.5f, Node::REPEAT_FOREVER, 1.0f, 2.0f, 3},  // at 1.0, 1.5, 2.0
        {0, Node::REPEAT_FOREVER, 0, 1.0f, 60},       // every frame
        {0, 0, 0.25f, 3.0f, 1},                       // once
        {0.1f, Node::REPEAT_FOREVER, 0, 10.0f, 100},  // no drift over many calls
    };
    for (const auto& c : cases) {
        auto n = addNode();
        int calls = 0;
        n->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "k");
        stepSeconds(c.seconds);
        EXPECT_EQ(calls, c.expectedCalls)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        // Ends the timer before calls, which the callback holds by reference, goes out of scope.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbackReceivesTimeSinceLastCall) {
    auto n = addNode();
    std::vector<float> dts;
    n->schedule([&](float dt) { dts.push_back(dt); }, 0.25f, 1, 0.5f, "k");
    stepSeconds(1);
    ASSERT_EQ(dts.size(), 2u);
    // The first value is the whole delay and the second the interval, not the length of the frame
    // in which the call came.
    EXPECT_NEAR(dts[0], 0.5f, 1e-5);
    EXPECT_NEAR(dts[1], 0.25f, 1e-5);
}

TEST_F(SchedulerTest, UnscheduleAndRescheduleFromInsideTheCallback) {
    auto n = addNode();
    int a = 0;
    int b = 0;
    n->schedule(
        [&](float) {
            ++a;
            // The callback goes on using its captures after removing itself, so the scheduler has
            // to keep it alive until it returns.
            n->unschedule("a");
            n->schedule([&](float) { ++b; }, "b");
        },
        "a");
    director().stepFrames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);  // starts on the frame after it was scheduled
    // Scheduling an existing key replaces it.
    n->schedule([&](float) { b += 100; }, "b");
    director().stepFrames(1);
    // 4 + 100: had the replaced callback still run in this frame, the sum would be 105.
    EXPECT_EQ(b, 104);
}

TEST_F(SchedulerTest, UpdateRunsEachFrameWhileScheduled) {
    struct Updater : Node {
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    auto u = std::make_shared<Updater>();
    scene->addChild(u);
    u->scheduleUpdate();
    stepSeconds(1);
    EXPECT_NEAR(u->total, 1.0f, 1e-4);
    u->unscheduleUpdate();
    stepSeconds(1);
    EXPECT_NEAR(u->total, 1.0f, 1e-4);
}

TEST_F(SchedulerTest, GlobalTimersOutliveNodesAndStopWhenCancelled) {
    int nodeCalls = 0;
    int globalCalls = 0;
    auto n = addNode();
    n->schedule([&](float) { ++nodeCalls; }, 0.1f, "n");
    // The handle must be kept in a variable, since the timer is cancelled when the handle is
    // destroyed.
    GlobalTimer timer =
        director().getScheduler().scheduleGlobal([&](float) { ++globalCalls; }, 0.1f);
    stepSeconds(0.5f);
    n->removeFromParent();
    n.reset();
    // Not bound to any node: runs on through a scene change too.
    director().replaceScene(Scene::create());
    stepSeconds(0.5f);
    EXPECT_EQ(nodeCalls, 5);
    // Five calls before the scene change and five after it, so the switch neither stops nor
    // restarts the timer.
    EXPECT_EQ(globalCalls, 10);
    EXPECT_TRUE(timer.isActive());
    timer.cancel();
    stepSeconds(0.5f);
    EXPECT_EQ(globalCalls, 10);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(SchedulerTest, GlobalTimerHandleCancelsOnDestructionAndFinishesByCount) {
    int calls = 0;
    {
        GlobalTimer t = director().getScheduler().scheduleGlobal([&](float) { ++calls; }, 0.0f);
        director().stepFrames(3);
    }
    director().stepFrames(3);
    EXPECT_EQ(calls, 3);

    GlobalTimer counted =
        director().getScheduler().scheduleGlobal([&](float) { ++calls; }, 1.0f, 2);
    stepSeconds(10);
    // A repeat of 2 makes three calls, added to the three from the block above.
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(counted.isActive());

    // A timer cancelling itself from its own call.
    GlobalTimer self;
    int selfCalls = 0;
    self = director().getScheduler().scheduleGlobal(
        [&](float) {
            ++selfCalls;
            self.cancel();
        },
        0.0f);
    director().stepFrames(3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(director().getScheduler().globalTimerCount(), 0u);
}

TEST_F(SchedulerTest, DirectorPauseStopsActionsTimersUpdatesAndGlobalTimers) {
    auto n = addNode();
    int calls = 0;
    int global = 0;
    n->runAction(MoveBy::create(1, {60, 0}));
    n->schedule([&](float) { ++calls; }, "k");
    GlobalTimer g = director().getScheduler().scheduleGlobal([&](float) { ++global; }, 0.0f);
    stepSeconds(0.5f);
    director().pause();
    EXPECT_TRUE(director().isPaused());
    stepSeconds(5);
    // Half of the 60-point move was done before the pause, and the 5 paused seconds must add
    // nothing.
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(global, 30);
    director().resume();
    stepSeconds(0.5f);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
    EXPECT_EQ(calls, 60);
    EXPECT_EQ(global, 60);
}

TEST_F(SchedulerTest, FinishedNodesLeaveTheTickList) {
    auto& s = director().getScheduler();
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < 200; ++i) {
        nodes.push_back(addNode());
        // Durations of 0.1, 0.2 and 0.3 seconds in turn make the nodes finish on different frames.
        nodes.back()->runAction(MoveBy::create(0.1f * static_cast<float>(i % 3 + 1), {1, 0}));
    }
    EXPECT_EQ(s.activeNodeCount(), 200u);
    stepSeconds(1);
    // The nodes are still alive in the scene and in the vector, so the count drops because their
    // actions ended.
    EXPECT_EQ(s.activeNodeCount(), 0u);
}
