/*
 * Runs actions on nodes under a director stepped by hand at 1/60 s, and compares the node's state
 * with values worked out beforehand. A table covers single actions at half time and at the end;
 * the tests after it cover composites, reversing, stopping, copying and progress. The easing
 * curves are checked as plain functions without a node. Because time passes just when a test steps
 * it, callbacks can be pinned to exact frame numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine_fixture.h"

using namespace engine;

using ActionTest = EngineTest;

namespace {

// One row: make builds the action, prepare sets the node's start state, and probe reads the single
// value compared with halfway and end. The duration must be one second, since the test steps two
// halves of it.
struct TimingCase {
    const char* name;
    std::function<std::shared_ptr<Action>()> make;
    std::function<void(Node&)> prepare;
    float halfway;  // the probed value after half the duration
    float end;      // and at the end
    std::function<float(const Node&)> probe;
};

float px(const Node& n) {
    return n.getPositionX();
}
float py(const Node& n) {
    return n.getPositionY();
}
float sx(const Node& n) {
    return n.getScaleX();
}
float rot(const Node& n) {
    return n.getRotation();
}
// Widens the opacity to float, so that it fits the same probe type as the other values.
float opa(const Node& n) {
    return n.getOpacity();
}
// For rows that start from a new node's defaults: position 0, scale 1, rotation 0 and full opacity
// 255.
void none(Node&) {}

}  // namespace

class ActionTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, HalfwayAndEndValuesOverOneSecond) {
    const auto& c = GetParam();
    auto n = addNode();
    c.prepare(*n);
    n->runAction(c.make());
    stepSeconds(0.5f);
    // The wide tolerance allows for values held as whole numbers: an expected 127.5 passes as 127
    // or 128. The end has to be exact and gets a thousandth.
    EXPECT_NEAR(c.probe(*n), c.halfway, 0.6f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    stepSeconds(0.5f);
    EXPECT_NEAR(c.probe(*n), c.end, 1e-3f);
    // The action must be gone in the frame that reaches its end, not one frame later.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    stepSeconds(0.5f);  // nothing moves after the end
    EXPECT_NEAR(c.probe(*n), c.end, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTiming,
    ::testing::Values(
        TimingCase{"MoveBy",
                   [] {
                       // From x = 10, half of 100 is added by half time: 60, then 110 at the end.
                       return MoveBy::create(1, {100, 0});
                   },
                   [](Node& n) { n.setPosition(10, 0); }, 60, 110, px},
        TimingCase{"MoveTo",
                   [] {
                       // An absolute target: from y = 20 the way is just 20, so half time gives
                       // 30.
                       return MoveTo::create(1, {0, 40});
                   },
                   [](Node& n) { n.setPosition(0, 20); }, 30, 40, py},
        TimingCase{"ScaleTo", [] { return ScaleTo::create(1, 3); }, none, 2, 3, sx},
        TimingCase{"ScaleBy", [] { return ScaleBy::create(1, 2); }, [](Node& n) { n.setScale(3); },
                   4.5f, 6, sx},
        TimingCase{"RotateBy", [] { return RotateBy::create(1, 270); }, none, 135, 270, rot},
        // The shorter way from 350 to 10 is forwards through 360.
        TimingCase{"RotateToShortWay", [] { return RotateTo::create(1, 10); },
                   [](Node& n) { n.setRotation(350); }, 360, 370, rot},
        TimingCase{"FadeOut", [] { return FadeOut::create(1); }, none, 127.5f, 0, opa},
        TimingCase{"FadeIn", [] { return FadeIn::create(1); }, [](Node& n) { n.setOpacity(55); },
                   155, 255, opa},
        TimingCase{"FadeTo", [] { return FadeTo::create(1, 100); }, none, 177.5f, 100, opa},
        // One hop of height 50 peaks at the middle.
        TimingCase{"JumpByHeight",
                   [] {
                       return JumpBy::create(1, {100, 0}, 50, 1);
                   },
                   none, 50, 0, py},
        TimingCase{"JumpTo",
                   [] {
                       // Two hops, but the row probes x, which advances evenly: 50 at half time
                       // whatever the height.
                       return JumpTo::create(1, {100, 20}, 50, 2);
                   },
                   none, 50, 100, px},
        TimingCase{"BezierBy",
                   [] {
                       // Points are relative to the start. At t = 0.5 the weights are 1/8, 3/8,
                       // 3/8, 1/8, so y = 37.5 + 37.5 + 0 = 75.
                       return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
                   },
                   none, 75, 0, py},
        TimingCase{"BezierTo",
                   [] {
                       // The same weights applied to x: 3/8 of 0, 3/8 of 100 and 1/8 of 200 make
                       // 37.5 + 25 = 62.5.
                       return BezierTo::create(1, {{0, 100}, {100, 100}, {200, 0}});
                   },
                   none, 62.5f, 200, px},
        TimingCase{"EaseBackOutEnd",
                   [] {
                       // Already past the goal at half time: the curve gives about 1.0877 at 0.5,
                       // so x is 108.77 before it settles back to 100.
                       return EaseBackOut::create(MoveBy::create(1, {100, 0}));
                   },
                   none, 108.77f, 100, px},
        TimingCase{"EaseElasticInOutEnd",
                   [] {
                       // The curve is symmetric about its middle, so half time gives exactly half
                       // the way in spite of the swings.
                       return EaseElasticInOut::create(MoveBy::create(1, {100, 0}), 0.3f);
                   },
                   none, 50, 100, px}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Easing, EndPointsAndCharacteristicShapes) {
    // The end points must hold for each period; otherwise an eased action would jump at its start
    // or finish.
    for (float period : {0.3f, 0.5f, 1.5f}) {
        EXPECT_FLOAT_EQ(ease::elasticIn(0, period), 0);
        EXPECT_FLOAT_EQ(ease::elasticIn(1, period), 1);
        EXPECT_FLOAT_EQ(ease::elasticOut(0, period), 0);
        EXPECT_FLOAT_EQ(ease::elasticOut(1, period), 1);
        EXPECT_FLOAT_EQ(ease::elasticInOut(0, period), 0);
        EXPECT_FLOAT_EQ(ease::elasticInOut(1, period), 1);
        EXPECT_NEAR(ease::elasticInOut(0.5f, period), 0.5f, 1e-5f);
    }
    EXPECT_NEAR(ease::backIn(1), 1, 1e-6);
    EXPECT_NEAR(ease::backOut(0), 0, 1e-6);
    EXPECT_NEAR(ease::backInOut(1), 1, 1e-5);
    EXPECT_LT(ease::backIn(0.2f), 0);   // pulls back first
    EXPECT_GT(ease::backOut(0.8f), 1);  // overshoots at the end
    // Elastic out overshoots its end early on; a longer period swings more slowly.
    float maxOut = 0;
    // Samples the curve at 0.01 to 0.99 and keeps the highest value, which must lie more than a
    // fifth beyond the goal.
    for (int i = 1; i < 100; ++i) {
        maxOut = std::max(maxOut, ease::elasticOut(i / 100.0f, 0.3f));
    }
    EXPECT_GT(maxOut, 1.2f);
    // The same moment with two periods, to show that the period is not ignored.
    EXPECT_NE(ease::elasticOut(0.2f, 0.3f), ease::elasticOut(0.2f, 1.5f));
    EXPECT_NEAR(ease::sineInOut(0.5f), 0.5f, 1e-6);
    // Raises the time to the given power: 0.5 squared is 0.25.
    EXPECT_NEAR(ease::rateIn(0.5f, 2), 0.25f, 1e-6);
}

// Half a second is 30 frames and 30 points, so x grows by one per frame. The move fills frames 2
// to 31, the delay of 15 frames ends with frame 46, and actions without duration run in the frame
// in which the one before them ends.
TEST_F(ActionTest, SequenceRunsInTurnAndCallsBackOnTime) {
    auto n = addNode();
    std::vector<std::pair<std::string, std::uint64_t>> calls;
    // Makes a callback that records its label and the current frame number. It refers to the
    // vector above, which therefore has to outlive the sequence.
    auto mark = [&](const char* what) {
        return CallFunc::create([&calls, &n, what] {
            calls.emplace_back(what, director().getTotalFrames());
            (void)n;
        });
    };
    director().stepFrames(1);  // frame 1 done; the sequence starts with frame 2
    n->runAction(Sequence::create(mark("start"), MoveBy::create(0.5f, {30, 0}), mark("moved"),
                                  DelayTime::create(0.25f), Hide::create(), mark("end")));
    // One frame short of the end: 29 of the 30 points are covered.
    director().stepFrames(29);
    EXPECT_NEAR(n->getPositionX(), 29.0f, 1e-3f);
    director().stepFrames(1);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-3f);
    EXPECT_TRUE(n->isVisible());
    director().stepFrames(15);
    EXPECT_FALSE(n->isVisible());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::pair<std::string, std::uint64_t>{"start", 2}));
    EXPECT_EQ(calls[1], (std::pair<std::string, std::uint64_t>{"moved", 31}));
    EXPECT_EQ(calls[2], (std::pair<std::string, std::uint64_t>{"end", 46}));
}

TEST_F(ActionTest, SpawnRunsTogetherForTheLongestDuration) {
    auto n = addNode();
    auto spawn = Spawn::create(MoveBy::create(1, {60, 0}), JumpBy::create(0.5f, {0, 0}, 20, 1),
                               FadeOut::create(0.25f));
    // The longest part sets the duration; shorter parts end early and keep their result.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    n->runAction(spawn);
    stepSeconds(0.25f);
    // After 0.25 s the move has covered a quarter of 60, the half-second jump is at its peak of
    // 20, and the fade has just finished.
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 20, 1e-3);  // movers stack
    EXPECT_EQ(n->getOpacity(), 0);
    stepSeconds(0.75f);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatRunsTheCountAndEndsExactly) {
    auto n = addNode();
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })), 7));
    // Three rounds of 0.1 s are complete and the fourth is half done, so its callback is still
    // due.
    stepSeconds(0.35f);
    EXPECT_EQ(calls, 3);
    // Well past the 0.7 s needed, so an eighth round would show up in both the count and the
    // position.
    stepSeconds(1.0f);
    EXPECT_EQ(calls, 7);
    EXPECT_NEAR(n->getPositionX(), 70, 1e-3);
}

TEST_F(ActionTest, RepeatForeverCarriesSurplusTimeAndDoesNotDrift) {
    // Rounds of 0.07 s stepped at 1/60 s never line up with frames; after 70 s exactly 1000
    // rounds must have finished.
    auto n = addNode();
    int rounds = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.07f, {1, 0}), CallFunc::create([&] { ++rounds; }))));
    // 70 s are 4200 frames, and a round lasts 4.2 of them. If the surplus were dropped at the end
    // of each round, a round would take 5 frames and just 840 would finish.
    stepSeconds(70.0f);
    EXPECT_EQ(rounds, 1000);
    EXPECT_NEAR(n->getPositionX(), 1000.0f, 0.5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}

// Five parts of 0.2 s run forwards in one second and back in the next. The reverse has to invert
// each part and also their order, and the node must end where it began.
TEST_F(ActionTest, ReverseUndoes) {
    auto n = addNode();
    n->setPosition(5, 5);
    auto go = Sequence::create(
        MoveBy::create(0.2f, {30, 10}), ScaleBy::create(0.2f, 2), RotateBy::create(0.2f, 45),
        BezierBy::create(0.2f, {{10, 40}, {30, 40}, {40, 0}}), JumpBy::create(0.2f, {0, 10}, 5, 2));
    auto back = go->reverse();
    ASSERT_NE(back, nullptr);
    n->runAction(Sequence::create(go, back));
    stepSeconds(2.0f);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 5, 1e-3);
    EXPECT_NEAR(n->getScale(), 1, 1e-5);
    EXPECT_NEAR(n->getRotation(), 0, 1e-4);

    // An eased swing followed by its reverse comes back to rest.
    auto swing = EaseElasticInOut::create(RotateBy::create(0.4f, 80), 0.5f);
    n->runAction(Sequence::create(swing, swing->reverse()));
    stepSeconds(0.4f);
    EXPECT_NEAR(n->getRotation(), 80, 1e-3);
    stepSeconds(0.4f);
    EXPECT_NEAR(n->getRotation(), 0, 1e-3);

    LogCapture logs;
    // A move to a fixed point does not know where it will start, so there is nothing to reverse
    // to. The caller gets null and a log line, and must check for null before using the result.
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_TRUE(logs.contains("no reverse"));
}

TEST_F(ActionTest, StopByHandleTagAndAll) {
    auto n = addNode();
    // runAction returns the handle by which the action can be stopped later.
    auto a = n->runAction(MoveBy::create(1, {60, 0}));
    auto b = MoveBy::create(1, {0, 60});
    b->setTag(5);
    n->runAction(b);
    n->runAction(FadeOut::create(1));
    EXPECT_EQ(n->getNumberOfRunningActions(), 3);
    EXPECT_EQ(n->getActionByTag(5), b);
    stepSeconds(0.5f);
    n->stopAction(a);
    n->stopActionByTag(5);
    // The fade is left, which shows that stopping by handle or by tag does not touch other
    // actions.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    stepSeconds(0.25f);
    // Both moves had covered half of 60 when they were stopped, and the quarter second since has
    // added nothing.
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 30, 1e-3);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// The second callback has no duration and would run in the same frame. The sequence therefore has
// to notice, between its parts, that it was stopped from within.
TEST_F(ActionTest, AnActionStoppingItselfFromItsCallback) {
    auto n = addNode();
    int after = 0;
    // Declared apart from its assignment because the callback refers to the variable and reads it
    // when it runs. A copy taken while the sequence is being built would still be null.
    std::shared_ptr<Action> seq;
    seq = Sequence::create(CallFunc::create([&] { n->stopAction(seq); }),
                           CallFunc::create([&] { ++after; }));
    n->runAction(seq);
    director().stepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    seq.reset();
}

// An action holds its target and its progress, so one object cannot drive two nodes. The second
// run works on a copy, and the returned handle, not the original, is the one that stops it.
TEST_F(ActionTest, RunningTheSameActionTwiceRunsACopy) {
    auto a = addNode();
    auto b = addNode();
    auto move = MoveBy::create(1, {60, 0});
    a->runAction(move);
    auto second = b->runAction(move);
    EXPECT_NE(second, move);
    stepSeconds(1);
    EXPECT_NEAR(a->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(b->getPositionX(), 60, 1e-3);
}

namespace {
// The smallest node that progress actions can drive: they reach the value through ProgressTarget.
class Bar : public Node, public ProgressTarget {
  public:
    void setPercentage(float p) override { percentage = p; }
    float getPercentage() const override { return percentage; }
    // Starts above zero, so that ProgressTo must begin from the current value: half time between
    // 20 and 100 is 60, where a start from zero would give 50.
    float percentage = 20;
};
}  // namespace

TEST_F(ActionTest, ProgressActionsDriveThePercentage) {
    auto bar = std::make_shared<Bar>();
    scene->addChild(bar);
    bar->runAction(ProgressTo::create(1, 100));
    stepSeconds(0.5f);
    EXPECT_NEAR(bar->percentage, 60, 1e-3);
    stepSeconds(0.5f);
    EXPECT_NEAR(bar->percentage, 100, 1e-3);
    // Takes its start value from its arguments, here the 100 that the bar has already reached.
    bar->runAction(ProgressFromTo::create(1, 100, 0));
    stepSeconds(1);
    EXPECT_NEAR(bar->percentage, 0, 1e-3);

    LogCapture logs;
    addNode()->runAction(ProgressTo::create(1, 50));  // no percentage: logged, harmless
    stepSeconds(1);
    EXPECT_TRUE(logs.contains("without a percentage"));
}

// The copy has to include the nested parts and the eased inner action. The original is not run, so
// the result comes from the copy alone.
TEST_F(ActionTest, ClonesAreIndependentAndUnstarted) {
    auto seq = Sequence::create(MoveBy::create(0.5f, {10, 0}),
                                EaseBackIn::create(FadeTo::create(0.5f, 10)));
    // clone returns the base type, which has no duration. The cast holds because the copy has the
    // type of the sequence it came from.
    auto copy = std::static_pointer_cast<FiniteTimeAction>(seq->clone());
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
    auto n = addNode();
    n->runAction(copy);
    stepSeconds(1);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    EXPECT_EQ(n->getOpacity(), 10);
}

// A composite whose node is gone no longer reaches into the node through its parts: stopping
// it by a handle kept after the node was dropped touches nothing.
TEST_F(ActionTest, StoppingAnActionWhoseNodeIsGoneTouchesNothing) {
    auto texture = Texture::create(Image(4, 4), "frames");
    // Two frames cut from different corners of one texture, so it can be told which of them a
    // sprite shows.
    auto frameA = SpriteFrame::create(texture, Rect{0, 0, 2, 2}, false, Vec2{}, Size{2, 2});
    auto frameB = SpriteFrame::create(texture, Rect{2, 2, 2, 2}, false, Vec2{}, Size{2, 2});
    // Declared outside the block below, so these handles outlive the sprites.
    std::shared_ptr<Action> kept;
    std::shared_ptr<Action> keptAnimate;
    {
        auto sprite = Sprite::createWithSpriteFrame(frameA);
        scene->addChild(sprite);
        auto flip = Animate::create(Animation::create({frameA, frameB}, 0.1f, true));
        // The animation sits inside a repeat, a spawn and a sequence, so letting go of the node
        // has to reach down through three levels of composites.
        kept = sprite->runAction(Sequence::create(
            Spawn::create(Repeat::create(flip, 2), DelayTime::create(1.0f)), DelayTime::create(1)));
        auto other = Sprite::createWithSpriteFrame(frameA);
        scene->addChild(other);
        // The original animation already belongs to the sequence above, so the second sprite gets
        // its own copy, run without a composite around it.
        keptAnimate = other->runAction(flip->clone());
        // Nine frames are 0.15 s, between the change to the second frame at 0.1 s and the end of
        // the round at 0.2 s.
        director().stepFrames(9);  // the second frame shows
        ASSERT_EQ(sprite->getSpriteFrame(), frameB);
        ASSERT_EQ(other->getSpriteFrame(), frameB);
        // Kept for later, then dropped after all.
        sprite->removeFromParent(false);
        // After this the two local pointers are the test's last hold on the sprites, and the
        // closing brace lets go of them.
        other->removeFromParent(false);
    }
    // Each would put the first frame back on a freed sprite.
    for (const auto& action : {kept, keptAnimate}) {
        // The target must already be null before stop is called, since stop would otherwise work
        // on a node that no longer exists.
        EXPECT_EQ(action->getTarget(), nullptr);
        action->stop();
        EXPECT_EQ(action->getTarget(), nullptr);
    }
}
