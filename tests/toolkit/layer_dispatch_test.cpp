/*
 * Checks how a Layer passes touches to the responders registered on it. Root acts as the
 * dispatcher, and Recorder replaces the handlers of the watched layers and logs the phases they
 * get, so a test can compare the exact order. Most touches go in through the fixture's helpers;
 * some go straight to root->onTouch() to reach states that the helpers would not produce. Much of
 * the file is about the open sequence between a began and its end: who keeps it, what waits for
 * it, and how a lost end is repaired. The Android rules for background touches and the back key
 * come last.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

// Records the phases that reach each watched layer's own handlers.
struct Recorder {
    // Shared by all watched layers, so the order of events across layers is kept too.
    std::vector<std::string> events;

    // Replaces the layer's three handlers, so a test that needs its own began handler must set it
    // after this call. The lambdas keep a pointer to the recorder, which must therefore outlive
    // the touches. claim is what the began handler answers. A cancelled sequence has no mark of
    // its own and appears as ":ended".
    void watch(Layer& layer, const std::string& name, bool claim = true) {
        layer.touchBeganHandler = [this, name, claim](Layer&, float, float) {
            events.push_back(name + ":began");
            return claim;
        };
        layer.touchMovedHandler = [this, name](Layer&, float, float) {
            events.push_back(name + ":moved");
        };
        layer.touchEndedHandler = [this, name](Layer&, float, float) {
            events.push_back(name + ":ended");
        };
    }
    // Hands out the log and leaves it empty, so the next check sees only newer events.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Strings = std::vector<std::string>;

class LayerDispatchTest : public ToolkitTest {
  protected:
    Recorder rec;
};

// Higher priority comes first, and among equals the one added last. In the first case b and d
// share 5 and d came later, giving d, b, then e with 3, then c before a.
TEST_F(LayerDispatchTest, RespondersAreOrderedByPriorityNewestFirstAmongEquals) {
    struct Case {
        std::vector<std::pair<std::string, int>> adds;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {{{"a", 0}, {"b", 5}, {"c", 0}, {"d", 5}, {"e", 3}}, {"d", "b", "e", "c", "a"}},
        {{{"a", 1}, {"b", 2}, {"c", 3}}, {"c", "b", "a"}},
        {{{"a", -1}, {"b", -1}}, {"b", "a"}},
    };
    for (const Case& c : cases) {
        auto dispatcher = Layer::create();
        std::map<const Layer*, std::string> names;
        for (const auto& [name, priority] : c.adds) {
            auto layer = Layer::create();
            layer->setTouchPriority(priority);
            // The responder list holds weak pointers, so the child list is what keeps these layers
            // alive once the local pointer is gone.
            dispatcher->addChild(layer);
            dispatcher->addToTouchResponders(layer);
            names[layer.get()] = name;
        }
        Strings order;
        for (const auto& weak : dispatcher->touchResponders) {
            order.push_back(names[weak.lock().get()]);
        }
        EXPECT_EQ(order, c.expected);
    }
}

// addResponder() has already listed the layer once, and the list does not filter duplicates. Each
// removal takes out one entry but clears the layer's enabled flag, even though another entry
// remains.
TEST_F(LayerDispatchTest, AddingTheSameResponderTwiceListsItTwice) {
    auto a = addResponder(root, 0, 0, 10, 10);
    root->addToTouchResponders(a);
    ASSERT_EQ(root->touchResponders.size(), 2u);
    root->removeFromTouchResponders(a);
    ASSERT_EQ(root->touchResponders.size(), 1u);
    EXPECT_EQ(root->touchResponders[0].lock(), a);
    EXPECT_FALSE(a->isTouchEnabled);  // cleared by the removal of its first occurrence
}

TEST_F(LayerDispatchTest, EqualPriorityAddedLaterReceivesTheTouch) {
    auto first = addResponder(root, 100, 100, 100, 100);
    auto second = addResponder(root, 100, 100, 100, 100);
    rec.watch(*first, "first");
    rec.watch(*second, "second");
    tap(150, 150);
    EXPECT_EQ(rec.take(), (Strings{"second:began", "second:ended"}));
}

// Whether a touch goes further depends on swallowTouch, not on the handler's answer. The high
// layer refuses the began, yet low and root get nothing, and high still receives the end.
TEST_F(LayerDispatchTest, SwallowingResponderKeepsTheTouchFromOthersAndTheDispatcher) {
    auto low = addResponder(root, 100, 100, 100, 100, 1);
    auto high = addResponder(root, 100, 100, 100, 100, 2);
    rec.watch(*root, "root");
    rec.watch(*low, "low");
    rec.watch(*high, "high", /*claim=*/false);
    // The swallowing responder's refusal is the dispatcher's answer.
    EXPECT_FALSE(root->onTouch(TouchPhase::Began, 150, 150));
    root->onTouch(TouchPhase::Ended, 150, 150);
    EXPECT_EQ(rec.take(), (Strings{"high:began", "high:ended"}));
}

// The position is tested only at the began. After that, the layers that took part get every phase,
// wherever the finger goes. Root stays out because low swallows the touch.
TEST_F(LayerDispatchTest, NonSwallowingResponderPassesTheSequenceOnAndBothKeepIt) {
    auto low = addResponder(root, 100, 100, 100, 100, 1);
    auto high = addResponder(root, 100, 100, 100, 100, 2);
    high->swallowTouch = false;
    rec.watch(*root, "root");
    rec.watch(*low, "low");
    rec.watch(*high, "high");
    EXPECT_TRUE(down(150, 150));
    move(500, 800);  // off both: they keep the sequence
    up(500, 800);
    EXPECT_EQ(rec.take(), (Strings{"high:began", "low:began", "high:moved", "low:moved",
                                   "high:ended", "low:ended"}));
}

// The dispatcher's own handlers run after its responders, and only when none of them swallowed the
// touch. Its tap is counted at the end of the sequence, without regard to distance or cancelling.
TEST_F(LayerDispatchTest, UnswallowedTouchGoesToTheDispatchersOwnHandlersAndTaps) {
    auto side = addResponder(root, 0, 0, 50, 50);
    side->swallowTouch = false;
    rec.watch(*side, "side");
    rec.watch(*root, "root");
    int taps = 0;
    root->tapHandler = [&](Layer&) { ++taps; };

    down(10, 10);
    move(600, 900);
    up(600, 900);  // lifted far away: still a tap
    EXPECT_EQ(rec.take(), (Strings{"side:began", "root:began", "side:moved", "root:moved",
                                   "side:ended", "root:ended"}));
    EXPECT_EQ(taps, 1);

    down(300, 300);
    touch(TouchPhase::Cancelled, 300, 300);
    EXPECT_EQ(taps, 2);  // a cancelled sequence taps too
}

TEST_F(LayerDispatchTest, SecondBeganDuringASequenceIsRefusedAndChangesNothing) {
    auto a = addResponder(root, 100, 100, 100, 100);
    auto b = addResponder(root, 300, 300, 100, 100);
    rec.watch(*a, "a");
    rec.watch(*b, "b");
    ASSERT_TRUE(down(150, 150));
    // Sent straight to root, because a second down() through the director would first cancel the
    // open sequence and then be accepted.
    EXPECT_FALSE(root->onTouch(TouchPhase::Began, 350, 350));
    EXPECT_FALSE(b->isTouchFlag);
    EXPECT_TRUE(root->touchHasBegan);
    up(150, 150);
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended"}));
}

// Without an open sequence an end is answered with true and goes no further. The responder's own
// flag is set by hand to show that only the dispatcher's state decides.
TEST_F(LayerDispatchTest, EndWithoutASequenceReachesNobody) {
    auto a = addResponder(root, 100, 100, 100, 100);
    a->isTouchFlag = true;  // even a responder that looks involved
    rec.watch(*a, "a");
    rec.watch(*root, "root");
    for (TouchPhase phase : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        EXPECT_TRUE(root->onTouch(phase, 150, 150));
    }
    EXPECT_TRUE(rec.take().empty());
    EXPECT_FALSE(root->changeTouchRespondersLock);
}

// While a sequence is open the list is locked: additions and removals go to buffers and are
// applied when it ends. Until then the fields of both layers stay as they were, so the layer being
// removed still gets its end and the new one gets nothing.
TEST_F(LayerDispatchTest, ListChangesDuringASequenceWaitForItsEnd) {
    auto a = addResponder(root, 100, 100, 100, 100);
    auto b = Layer::create();
    b->setContentSize({100, 100});
    b->setPosition({300, 300});
    root->addChild(b);
    rec.watch(*a, "a");
    rec.watch(*b, "b");
    // Set after watch(), so it takes the place of the recorded began handler and has to log the
    // event itself.
    a->touchBeganHandler = [&](Layer& self, float, float) {
        rec.events.push_back("a:began");
        root->removeFromTouchResponders(std::static_pointer_cast<Layer>(self.shared_from_this()));
        root->addToTouchResponders(b);
        return true;
    };

    ASSERT_TRUE(down(150, 150));
    EXPECT_TRUE(root->changeTouchRespondersLock);
    ASSERT_EQ(root->touchResponders.size(), 1u);
    EXPECT_EQ(root->touchResponders[0].lock(), a);
    EXPECT_TRUE(a->isTouchEnabled);
    EXPECT_FALSE(b->isTouchEnabled);
    up(150, 150);  // the removed responder still gets its end

    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended"}));
    EXPECT_FALSE(root->changeTouchRespondersLock);
    EXPECT_TRUE(root->insertTouchRespondersBuffer.empty());
    EXPECT_TRUE(root->deleteTouchRespondersBuffer.empty());
    ASSERT_EQ(root->touchResponders.size(), 1u);
    EXPECT_EQ(root->touchResponders[0].lock(), b);
    EXPECT_FALSE(a->isTouchEnabled);
    EXPECT_EQ(a->getTouchDispatcher(), nullptr);
    EXPECT_TRUE(b->isTouchEnabled);
    EXPECT_EQ(b->getTouchDispatcher(), root);

    // Layer a is still on the scene but no longer listed, so the first tap leaves no event.
    tap(150, 150);
    tap(350, 350);
    EXPECT_EQ(rec.take(), (Strings{"b:began", "b:ended"}));
}

// If the buffers were applied in the order of the requests, x would be added and then removed,
// leaving the list empty. Because removals run first, the removal finds nothing to take out and x
// stays.
TEST_F(LayerDispatchTest, BufferedRemovalsApplyBeforeBufferedInsertions) {
    auto x = Layer::create();
    root->addChild(x);
    root->touchBeganHandler = [&](Layer&, float, float) {
        root->addToTouchResponders(x);       // requested first...
        root->removeFromTouchResponders(x);  // ...but removals run first
        return true;
    };
    tap(10, 10);
    ASSERT_EQ(root->touchResponders.size(), 1u);
    EXPECT_EQ(root->touchResponders[0].lock(), x);
    EXPECT_TRUE(x->isTouchEnabled);
}

// Unlike single removals, this one ignores the lock and clears the list from inside a handler. The
// dispatch in progress and the later end must both cope with a list that has become empty.
TEST_F(LayerDispatchTest, RemoveAllEmptiesTheListAtOnceEvenWhileLocked) {
    auto a = addResponder(root, 100, 100, 100, 100);
    a->touchBeganHandler = [&](Layer&, float, float) {
        root->removeAllTouchResponders();
        return true;
    };
    down(150, 150);
    EXPECT_TRUE(root->touchResponders.empty());
    EXPECT_TRUE(a->isTouchEnabled);  // its fields are left alone
    up(150, 150);
}

// A new priority takes effect without adding the layer again: a moves from 1 to 3 and passes b,
// which has 2.
TEST_F(LayerDispatchTest, PriorityChangeResortsTheDispatcherAtOnce) {
    auto a = addResponder(root, 100, 100, 100, 100, 1);
    auto b = addResponder(root, 100, 100, 100, 100, 2);
    rec.watch(*a, "a");
    rec.watch(*b, "b");
    a->setTouchPriority(3);
    EXPECT_EQ(root->touchResponders[0].lock(), a);
    tap(150, 150);
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended"}));
}

TEST_F(LayerDispatchTest, ResponderThatNoLongerExistsIsSkipped) {
    auto keep = addResponder(root, 100, 100, 100, 100, 1);
    {
        auto gone = addResponder(root, 100, 100, 100, 100, 2);
        // Together with the end of the block this drops the last reference. An expired entry stays
        // in the list ahead of keep, and the dispatch has to step over it.
        gone->removeFromParent();
    }
    rec.watch(*keep, "keep");
    tap(150, 150);
    EXPECT_EQ(rec.take(), (Strings{"keep:began", "keep:ended"}));
}

// A panel can be a responder and a dispatcher at once. With touchThroughTransparent set, it counts
// as hit only where one of its own responders is, so (300, 300) falls through to root although it
// lies inside the panel. When inner takes the touch, the panel's own handlers stay silent.
TEST_F(LayerDispatchTest, NestedContainerDispatchesToItsOwnResponders) {
    auto panel = addResponder(root, 100, 100, 300, 300);
    panel->touchThroughTransparent = true;
    auto inner = addResponder(panel, 50, 50, 50, 50);  // world box 150..200
    rec.watch(*root, "root");
    rec.watch(*panel, "panel");
    rec.watch(*inner, "inner");
    tap(160, 160);
    tap(300, 300);  // inside the panel, outside its responder: the panel is not hit
    EXPECT_EQ(rec.take(), (Strings{"inner:began", "inner:ended", "root:began", "root:ended"}));
}

TEST_F(LayerDispatchTest, InterceptedFlagEndsTheStaleSequenceAndRefusesTheNewTouch) {
    auto a = addResponder(root, 100, 100, 100, 100);
    rec.watch(*a, "a");
    ASSERT_TRUE(down(150, 150));
    // A full-screen advertisement took the rest of that touch.
    engine::Director::getInstance().getEventDispatcher().forgetActiveTouch();
    Layer::setGlobalTouchIntercepted(true);

    // This one call does three things: it sends the missing end to a, clears the flag and refuses
    // the new touch.
    EXPECT_FALSE(down(400, 400));
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended"}));
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted());
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_FALSE(root->changeTouchRespondersLock);

    tap(150, 150);  // the next touch is served normally
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended"}));
}

// The difference from the intercepted case is the answer to the new touch: the stale sequence is
// closed in the same way, but the new began is then served.
TEST_F(LayerDispatchTest, AStaleSequenceWithoutTheFlagIsClosedByTheNextTouch) {
    auto a = addResponder(root, 100, 100, 100, 100);
    rec.watch(*a, "a");
    ASSERT_TRUE(down(150, 150));
    engine::Director::getInstance().getEventDispatcher().forgetActiveTouch();
    EXPECT_TRUE(down(150, 150));
    up(150, 150);
    // The first end belongs to the lost touch and comes before the second began.
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended", "a:began", "a:ended"}));
    EXPECT_FALSE(root->touchHasBegan);
}

// A second touch-down while one is down: the same finger (its up was lost) cancels the open
// sequence and starts anew; another finger is ignored, its up too. Touch never locks.
TEST_F(LayerDispatchTest, ASecondTouchDownNeverLocksTouches) {
    auto a = addResponder(root, 100, 100, 100, 100);
    auto b = addResponder(root, 300, 300, 100, 100);
    rec.watch(*a, "a");
    rec.watch(*b, "b");
    auto& director = engine::Director::getInstance();

    ASSERT_TRUE(down(150, 150));
    EXPECT_TRUE(down(350, 350));  // the up of the first was lost
    up(350, 350);
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended", "b:began", "b:ended"}));

    ASSERT_TRUE(down(150, 150));
    // The last argument is the finger. The other calls use the default one, so this counts as a
    // second finger, and both its began and its end are ignored while the first sequence stays
    // open.
    EXPECT_FALSE(director.dispatchTouch(TouchPhase::Began, {350, 350}, 1));
    EXPECT_FALSE(director.dispatchTouch(TouchPhase::Ended, {350, 350}, 1));
    EXPECT_TRUE(root->touchHasBegan);
    up(150, 150);
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended"}));

    ASSERT_TRUE(down(150, 150));
    // Cancelling closes the sequence with an end for a, so the tap that follows starts from a
    // clean state.
    director.cancelTouch();  // the application goes to the background
    EXPECT_FALSE(root->touchHasBegan);
    tap(350, 350);
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended", "b:began", "b:ended"}));
}

// An end without a sequence returns before the flag is looked at, so the flag survives it. The tap
// brings a began, which does get that far.
TEST_F(LayerDispatchTest, InterceptedFlagIsClearedByTheNextDispatchThatGetsThrough) {
    Layer::setGlobalTouchIntercepted(true);
    EXPECT_TRUE(root->onTouch(TouchPhase::Ended, 1, 1));  // no sequence: stops early
    EXPECT_TRUE(Layer::isGlobalTouchIntercepted());
    tap(10, 10);
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted());
}

// Although a refuses the began, the sequence is opened and later closed like any other. The second
// tap proves that no flag was left set to block it.
TEST_F(LayerDispatchTest, RefusedBeganStillGetsItsEndSoTheLayerKeepsWorking) {
    auto a = addResponder(root, 100, 100, 100, 100);
    rec.watch(*a, "a", /*claim=*/false);
    down(150, 150);
    up(150, 150);
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_FALSE(a->isTouchFlag);
    tap(150, 150);
    EXPECT_EQ(rec.take(), (Strings{"a:began", "a:ended", "a:began", "a:ended"}));
}

TEST_F(LayerDispatchTest, TouchesAreDiscardedInTheBackgroundOnAndroidOnly) {
    auto a = addResponder(root, 100, 100, 100, 100);
    rec.watch(*a, "a");
    G::isBackground = true;
    tap(150, 150);  // desktop: served
    EXPECT_EQ(rec.take().size(), 2u);

    // Both flags are needed to drop a touch. The tap above was served with only the background
    // flag set, giving two events, a began and an end.
    G::isAndroid = true;
    engine::LogCapture capture;
    EXPECT_FALSE(down(150, 150));
    EXPECT_TRUE(
        capture.contains("++++++ discard touch events when application is in background ++++++"));
    EXPECT_TRUE(rec.take().empty());
    EXPECT_FALSE(root->touchHasBegan);
    G::isAndroid = false;
}

// The platform is looked at when keypad handling is switched on, not when the key is pressed. That
// is why it has to be enabled again after isAndroid changes.
TEST_F(LayerDispatchTest, BackKeyAsksToQuitOnAndroid) {
    root->enableKeypadHandling(true);  // desktop: no handler
    EXPECT_FALSE(engine::Director::getInstance().dispatchBackKey());

    G::isAndroid = true;
    root->enableKeypadHandling(true);
    EXPECT_TRUE(engine::Director::getInstance().dispatchBackKey());
    ASSERT_EQ(utils->alertMessages.size(), 1u);
    EXPECT_EQ(utils->alertMessages[0],
              "Are you sure you want to quit the game? Your current progress will be lost.");
    // The alert reports the chosen button by name, and only "alertViewYes" asks the director to
    // end. Cancelling leaves the game running.
    utils->lastAlertCallback("alertViewCancel");
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
    utils->lastAlertCallback("alertViewYes");
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());

    // Switching the handling off removes the handler, so the key is reported as unhandled again.
    root->enableKeypadHandling(false);
    EXPECT_FALSE(engine::Director::getInstance().dispatchBackKey());
    G::isAndroid = false;
}

}  // namespace
}  // namespace toolkit_test
