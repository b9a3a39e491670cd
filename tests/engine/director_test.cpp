/*
 * Checks how the director swaps scenes, runs fades and posted tasks, routes touches and the back
 * key, and maps design points to frame pixels. Time moves only when a test calls stepFrames or
 * mainLoop, so results are counted in frames: a 0.5 second fade takes 30. Scene tests compare a
 * shared log of life cycle callbacks, while input tests count or list the handler calls. The
 * director is a singleton that the fixture resets around each test, and scene changes requested
 * through replaceScene need a further frame to take effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions.h"
#include "engine/transition.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Builds a handler from up to four callbacks, so that a test names just those it needs. The result
// of began decides whether the handler claims the touch; callbacks left out stay empty functions,
// which the dispatcher has to skip rather than call.
TouchHandler handler(std::function<bool(const Touch&)> began,
                     std::function<void(const Touch&)> moved = {},
                     std::function<void(const Touch&)> ended = {},
                     std::function<void(const Touch&)> cancelled = {}) {
    TouchHandler h;
    h.onBegan = std::move(began);
    h.onMoved = std::move(moved);
    h.onEnded = std::move(ended);
    h.onCancelled = std::move(cancelled);
    return h;
}

// Writes each life cycle callback to the log before passing it on to Scene. Logging first keeps
// the entries in the order the callbacks were called, even if the base method sets off further
// ones.
class RecordingScene : public Scene {
  public:
    RecordingScene(std::string name, Log* log) : _name(std::move(name)), _log(log) {}
    void onEnter() override {
        _log->push_back(_name + ".onEnter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back(_name + ".onEnterTransitionDidFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _log->push_back(_name + ".onExitTransitionDidStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        _log->push_back(_name + ".onExit");
        Scene::onExit();
    }
    void cleanup() override {
        _log->push_back(_name + ".cleanup");
        Scene::cleanup();
    }

  private:
    std::string _name;
    // Not owned: the log must outlive the scene, as cleanup may still write to it while the
    // director is torn down.
    Log* _log;
};

class DirectorTest : public ::testing::Test {
  protected:
    // Starting and ending with a new director keeps a running scene, a queued replacement or a
    // handler from reaching the next test.
    void SetUp() override { Director::resetInstance(); }
    void TearDown() override { Director::resetInstance(); }
    static Director& director() { return Director::getInstance(); }
    Log log;  // outlives the scenes, which log until TearDown
};

}  // namespace

TEST_F(DirectorTest, ReplaceSceneHappensAtTheNextFrame) {
    auto a = std::make_shared<RecordingScene>("a", &log);
    auto b = std::make_shared<RecordingScene>("b", &log);
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(log, (Log{"a.onEnter", "a.onEnterTransitionDidFinish"}));
    log.clear();
    director().replaceScene(b);
    EXPECT_EQ(director().getRunningScene(), a);  // not inside the caller's callback
    EXPECT_TRUE(log.empty());
    director().stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), b);
    // A plain replacement finishes with the old scene, cleanup included, before the new one
    // enters. A fade uses a different order, checked in the next test.
    EXPECT_EQ(log, (Log{"a.onExitTransitionDidStart", "a.onExit", "a.cleanup", "b.onEnter",
                        "b.onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, FadeTransitionLifeCycleOrderAndTiming) {
    auto a = std::make_shared<RecordingScene>("a", &log);
    auto b = std::make_shared<RecordingScene>("b", &log);
    auto child = Node::create();
    a->addChild(child);
    director().runWithScene(a);
    log.clear();
    int outgoingTicks = 0;
    // The callback counts frames in which the outgoing scene is still updated; the key lets the
    // end of the test ask whether the timer survived cleanup.
    child->schedule([&](float) { ++outgoingTicks; }, "k");

    director().replaceScene(TransitionFade::create(0.5f, b));
    // This frame both starts the fade and counts as its first, so 28 more make 29 and one more
    // ends it.
    director().stepFrames(1);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), b);  // scene code already sees the incoming scene
    EXPECT_EQ(director().getTransition()->getOutScene(), a);
    EXPECT_EQ(log, (Log{"b.onEnter", "a.onExitTransitionDidStart"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    director().stepFrames(28);  // 29 of the 30 frames of the fade
    EXPECT_TRUE(director().isInTransition());
    // Still the two entries from the start: no life cycle callback arrives while the fade is under
    // way.
    EXPECT_EQ(log.size(), 2u);
    director().stepFrames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), b);
    // The incoming scene is told that the transition has finished before the outgoing one exits,
    // so both are running until this last frame.
    EXPECT_EQ(log, (Log{"b.onEnter", "a.onExitTransitionDidStart", "b.onEnterTransitionDidFinish",
                        "a.onExit", "a.cleanup"}));
    EXPECT_FALSE(a->isRunning());
    // The outgoing scene kept running during the fade, then its timers were dropped.
    EXPECT_EQ(outgoingTicks, 30);
    director().stepFrames(5);
    EXPECT_EQ(outgoingTicks, 30);
    EXPECT_FALSE(child->isScheduled("k"));
}

// The argument is progress from 0 to 1, not seconds. Opacity climbs to 1 at the midpoint and falls
// back at the same rate, so 0.25 and 0.75 both give 0.5.
TEST_F(DirectorTest, FadeOverlayRisesThenFalls) {
    EXPECT_FLOAT_EQ(TransitionFade::overlayOpacityAt(0), 0);
    EXPECT_FLOAT_EQ(TransitionFade::overlayOpacityAt(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(TransitionFade::overlayOpacityAt(0.5f), 1);
    EXPECT_FLOAT_EQ(TransitionFade::overlayOpacityAt(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(TransitionFade::overlayOpacityAt(1), 0);
}

TEST_F(DirectorTest, ReplaceDuringATransitionWaitsForItsEnd) {
    auto a = std::make_shared<RecordingScene>("a", &log);
    auto b = std::make_shared<RecordingScene>("b", &log);
    auto c = std::make_shared<RecordingScene>("c", &log);
    director().runWithScene(a);
    director().replaceScene(TransitionFade::create(0.5f, b));
    director().stepFrames(2);
    // Asked for after two frames of the fade, c has to wait: 2 + 28 frames finish the fade to b,
    // and the frame after that brings in c.
    director().replaceScene(c);
    director().stepFrames(28);  // the fade ends on its 30th frame
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), b);
    // b becomes a fully running scene for a moment instead of being skipped, so its own enter and
    // exit callbacks stay paired.
    EXPECT_TRUE(b->isRunning());
    director().stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), c);
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, TasksPostedFromOtherThreadsRunBetweenFramesEvenWhenPaused) {
    director().runWithScene(Scene::create());
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                director().postTask([&] { ran.fetch_add(1); });
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // All 4 x 100 tasks have been posted once the threads are joined, yet none has run: posting
    // only queues, and the work is done by whichever thread steps the frames.
    EXPECT_EQ(ran.load(), 0);
    // Pausing must not hold back the queue, or results from worker threads would be stuck until
    // the game resumes.
    director().pause();
    director().stepFrames(1);
    EXPECT_EQ(ran.load(), 400);

    // A task posted by a task runs on the following frame.
    int order = 0;
    // The director is still paused here. Holding the inner task for the next frame also means that
    // a task which keeps reposting itself cannot trap a single frame in an endless loop.
    director().postTask([&] {
        director().postTask([&] { order = 2; });
        order = 1;
    });
    director().stepFrames(1);
    EXPECT_EQ(order, 1);
    director().stepFrames(1);
    EXPECT_EQ(order, 2);
}

TEST_F(DirectorTest, FrameClockIsInjected) {
    class Half : public FrameClock {
      public:
        // With a fixed half second per frame, one pass of mainLoop takes a one second move of 10
        // to its middle, 5, whatever the real time spent.
        float nextDelta() override { return 0.5f; }
    };
    auto scene = Scene::create();
    auto n = Node::create();
    scene->addChild(n);
    director().runWithScene(scene);
    director().setFrameClock(std::make_unique<Half>());
    n->runAction(MoveBy::create(1, {10, 0}));
    // Unlike stepFrames, mainLoop takes its step from the installed clock, so the clock has to be
    // set before this call.
    director().mainLoop();
    EXPECT_NEAR(n->getPositionX(), 5, 1e-4);
    EXPECT_DOUBLE_EQ(director().getTotalTime(), 0.5);
}

// ---------------------------------------------------------------- input

TEST_F(DirectorTest, TouchesGoToTheClaimingHandlerInTheRunningScene) {
    auto scene = Scene::create();
    auto back = Node::create();
    auto front = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    director().runWithScene(scene);
    auto& events = director().getEventDispatcher();
    std::vector<std::string> got;
    // Captured by reference below, so the test can switch the front handler between refusing and
    // claiming without registering it again.
    bool frontClaims = false;
    events.addTouchHandler(
        back, handler(
                  [&](const Touch& t) {
                      got.push_back("back.began " + std::to_string(int(t.location.x)));
                      return true;
                  },

                  [&](const Touch& t) {
                      got.push_back("back.moved " + std::to_string(int(t.getDelta().x)));
                  },
                  [&](const Touch&) { got.push_back("back.ended"); },
                  [&](const Touch&) { got.push_back("back.cancelled"); }));
    events.addTouchHandler(front, handler(
                                      [&](const Touch&) {
                                          got.push_back("front.began");
                                          return frontClaims;
                                      },
                                      {}, [&](const Touch&) { got.push_back("front.ended"); }));

    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Began, {10, 10}));
    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Moved, {15, 10}));
    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Ended, {15, 10}));
    // The front node has the higher z order and is asked first. It refuses, so back claims the
    // touch and alone gets the rest of the sequence; the move from x 10 to 15 reports a delta of
    // 5.
    EXPECT_EQ(got, (std::vector<std::string>{"front.began", "back.began 10", "back.moved 5",
                                             "back.ended"}));
    got.clear();
    frontClaims = true;  // the front one swallows
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    // The front handler claimed this touch but has no cancelled callback, so nothing is added, and
    // back is not told in its place.
    director().dispatchTouch(TouchPhase::Cancelled, {1, 1});
    EXPECT_EQ(got, (std::vector<std::string>{"front.began"}));
    got.clear();
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    director().dispatchTouch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(got, (std::vector<std::string>{"front.began", "front.ended"}));

    // Nobody claims: the rest of the sequence reaches nobody.
    got.clear();
    frontClaims = false;
    front->removeFromParent();  // cleanup drops its handler
    events.addTouchHandler(back, handler([&](const Touch&) { return false; }));
    // The newest handler of a node is asked first and refuses; the older one claims.
    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Began, {2, 2}));
    EXPECT_EQ(got, (std::vector<std::string>{"back.began 2"}));
}

TEST_F(DirectorTest, HandlersOutsideTheRunningSceneOrDuringAFadeGetNothing) {
    auto a = Scene::create();
    auto b = Scene::create();
    auto inA = Node::create();
    auto inB = Node::create();
    a->addChild(inA);
    b->addChild(inB);
    int aTouches = 0;
    int bTouches = 0;
    int backKeys = 0;
    auto& events = director().getEventDispatcher();
    // Pre-increment makes the comparison true from the first call, so one expression both counts
    // the touch and claims it.
    events.addTouchHandler(inA, handler([&](const Touch&) { return ++aTouches > 0; }));
    events.addTouchHandler(inB, handler([&](const Touch&) { return ++bTouches > 0; }));
    events.addBackKeyHandler(inB, [&] { ++backKeys; });
    director().runWithScene(a);
    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Began, {0, 0}));
    // The only back key handler sits in b, which is not running yet, so the key is reported as
    // unhandled.
    EXPECT_FALSE(director().dispatchBackKey());
    director().replaceScene(TransitionFade::create(0.5f, b));
    director().stepFrames(1);
    // Although b is already the running scene by now, input stays blocked for both scenes until
    // the fade is over.
    EXPECT_FALSE(director().dispatchTouch(TouchPhase::Began, {0, 0}));
    EXPECT_FALSE(director().dispatchBackKey());
    // The fade has 29 frames left, so 30 leaves one to spare.
    director().stepFrames(30);
    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Began, {0, 0}));
    EXPECT_TRUE(director().dispatchBackKey());
    // One touch each proves that the attempts made during the fade reached neither handler.
    EXPECT_EQ(aTouches, 1);
    EXPECT_EQ(bTouches, 1);
    EXPECT_EQ(backKeys, 1);
}

TEST_F(DirectorTest, HandlerDiesWithItsNode) {
    auto scene = Scene::create();
    director().runWithScene(scene);
    int calls = 0;
    {
        auto n = Node::create();
        scene->addChild(n);
        director().getEventDispatcher().addTouchHandler(n, handler([&](const Touch&) {
                                                            ++calls;
                                                            return true;
                                                        }));
        n->removeFromParent(false);  // no cleanup: the handler stays, but n is gone next
    }
    // The block has ended and the test no longer holds the node, so the dispatcher is left with a
    // handler that has no place in the running scene.
    EXPECT_FALSE(director().dispatchTouch(TouchPhase::Began, {0, 0}));
    EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------- resolution

TEST_F(DirectorTest, ResolutionPolicies) {
    // Frame sizes are in pixels; the win size, visible size and origin expected from them are in
    // design points.
    struct Case {
        ResolutionPolicy policy;
        Size frame, design;
        Size win, visible;
        Vec2 origin;
    };
    // NoBorder takes the larger scale, max(768/640, 1024/960) = 1.2, so 1024/1.2 = 853.333 of the
    // 960 points show and (960 - 853.333)/2 = 53.333 are cut off below. ShowAll takes the smaller
    // one and keeps the whole design area visible. FixedWidth and FixedHeight keep one side and
    // stretch the other to the frame, here at scale 1. ExactFit scales each axis by itself, 2 and
    // 4 in the last row.
    const Case cases[] = {
        {ResolutionPolicy::ShowAll, {1536, 2048}, {768, 1024}, {768, 1024}, {768, 1024}, {0, 0}},
        {ResolutionPolicy::NoBorder,
         {768, 1024},
         {640, 960},
         {640, 960},
         {640, 853.333f},
         {0, 53.333f}},
        {ResolutionPolicy::FixedWidth, {640, 1136}, {640, 960}, {640, 1136}, {640, 1136}, {0, 0}},
        {ResolutionPolicy::FixedHeight, {1136, 640}, {960, 640}, {1136, 640}, {1136, 640}, {0, 0}},
        {ResolutionPolicy::ShowAll, {640, 1136}, {640, 960}, {640, 960}, {640, 960}, {0, 0}},
        {ResolutionPolicy::ExactFit, {100, 100}, {50, 25}, {50, 25}, {50, 25}, {0, 0}},
    };
    for (const auto& c : cases) {
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        // The tolerance has to cover the table's values, which are rounded to three decimals.
        EXPECT_NEAR(director().getWinSize().width, c.win.width, 1e-2);
        EXPECT_NEAR(director().getWinSize().height, c.win.height, 1e-2);
        EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 1e-2);
        EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 1e-2);
        EXPECT_NEAR(director().getVisibleOrigin().x, c.origin.x, 1e-2);
        EXPECT_NEAR(director().getVisibleOrigin().y, c.origin.y, 1e-2);
        // Frame pixels (y down) and design points (y up) convert both ways.
        Vec2 p = director().designToFrame({10, 20});
        // A round trip alone would also pass if both directions shared the same mistake, so the
        // transform is compared with designToFrame as well.
        Vec2 q = director().frameToDesign(p);
        EXPECT_NEAR(q.x, 10, 1e-3);
        EXPECT_NEAR(q.y, 20, 1e-3);
        Vec2 t = director().getDesignToFrameTransform().apply(Vec2{10, 20});
        EXPECT_NEAR(t.x, p.x, 1e-3);
        EXPECT_NEAR(t.y, p.y, 1e-3);
    }
    // The frame's top-left pixel is the design area's top-left corner when it fills the frame.
    director().setFrameSize({1536, 2048});
    director().setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    // Pins down the flip of the y axis: pixel row 0 is the top, which is y = 1024 in design
    // points.
    Vec2 topLeft = director().frameToDesign({0, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-4);
    EXPECT_NEAR(topLeft.y, 1024, 1e-4);
    // A new scene takes its size from the current design resolution, so the resolution has to be
    // set before scenes are created.
    EXPECT_EQ(Scene::create()->getContentSize(), (Size{768, 1024}));
}

TEST_F(DirectorTest, HandlersMayRemoveTheirNodeOrAddHandlersWhileServed) {
    auto scene = Scene::create();
    director().runWithScene(scene);
    auto popup = Node::create();
    auto below = Node::create();
    scene->addChild(below, 0);
    scene->addChild(popup, 1);
    auto& events = director().getEventDispatcher();
    int belowBegan = 0;
    int popupEnded = 0;
    int lateBegan = 0;
    events.addTouchHandler(below, handler([&](const Touch&) {
                               ++belowBegan;
                               // A handler registered while serving joins from the next touch.
                               events.addTouchHandler(below, handler([&](const Touch&) {
                                                          ++lateBegan;
                                                          return false;
                                                      }));
                               return true;
                           }));
    events.addTouchHandler(popup, handler(
                                      [&](const Touch&) {
                                          popup->removeFromParent();  // closes on touch
                                          // popup is captured by reference, so this clears the
                                          // test's own pointer and the node can go away while its
                                          // handler is still running. The dispatcher must not rely
                                          // on the node after the callback returns.
                                          popup.reset();
                                          return true;
                                      },
                                      {}, [&](const Touch&) { ++popupEnded; }));
    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Began, {1, 1}));
    EXPECT_FALSE(director().dispatchTouch(TouchPhase::Ended, {1, 1}));  // its node is gone
    EXPECT_EQ(popupEnded, 0);
    // popup claimed the touch before it vanished, so the touch is not handed on to the node below,
    // neither at its start nor at its end.
    EXPECT_EQ(belowBegan, 0);
    EXPECT_TRUE(director().dispatchTouch(TouchPhase::Began, {1, 1}));
    EXPECT_EQ(belowBegan, 1);
    // The handler added during this touch is not asked for it, so the list being served does not
    // grow under the loop.
    EXPECT_EQ(lateBegan, 0);
    director().dispatchTouch(TouchPhase::Ended, {1, 1});
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    // On this touch the newer handler is asked first and refuses, then the older one claims again
    // and registers one more, which waits in turn.
    EXPECT_EQ(lateBegan, 1);
}
