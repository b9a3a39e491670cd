/*
 * Drives a tool layer through whole touch sequences on the fixture's root and checks where the
 * tool stands, how it looks and what its actions see. Each test builds its tool from a picture or
 * a layout row, and optional settings go in through a callback that receives the tool. Touches run
 * down, move, up or cancelled, with the tool's added actions recording values into locals on the
 * way. Pick-up and put-down partly run as animations, so tests step time between the touch and the
 * checks that depend on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio_engine.h"
#include "picture_helpers.h"
#include "toolkit/tool_layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

// Positions pass through float transforms, so they are compared within a margin; tests that scale
// or turn the tool pass a wider 1e-2.
constexpr float kNear = 1e-3f;

void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class ToolLayerTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The audio engine is one shared instance. Without this, sounds logged by an earlier test
        // would come first in the list, and the sound check reads the front entry.
        engine::AudioEngine::getInstance().clearEvents();
    }

    // A 100 x 60 tool centred at (200, 300) on the root, with z-order 3.
    std::shared_ptr<ToolLayer> tool(const ToolLayer::Options& options = {}) {
        // At scale 1 the tool covers x 150..250 and y 270..330 in the world, so a finger must go
        // down inside that box to grab it.
        auto t = ToolLayer::create(picture(100, 60), options);
        t->setPosition({200, 300});
        root->addChild(t, 3);
        root->addToTouchResponders(t);
        return t;
    }
};

TEST_F(ToolLayerTest, DefaultsFollowTheFingerAndPutTheWorkingPointAtTheCentre) {
    auto t = tool();
    EXPECT_TRUE(t->canPickUp);
    EXPECT_TRUE(t->moveOnTouch);
    EXPECT_TRUE(t->restoreOnTouchEnded);
    EXPECT_FALSE(t->enableOnTouchAnimation);
    EXPECT_TRUE(t->enableAutoState);
    EXPECT_FALSE(t->dimOnPress);
    EXPECT_FLOAT_EQ(t->pickUpAnimationDuraton, 0.2f);
    // Half of the 100 x 60 picture.
    expectNear(t->toolPointLocal, {50, 30});
    EXPECT_EQ(TOOL_MAX_ZORDER, 100860);
}

TEST_F(ToolLayerTest, OptionsOverrideDefaultsAndAToolThatCannotBePickedUpDoesNotFollow) {
    auto t = tool([](ToolLayer& o) {
        o.canPickUp = false;
        o.toolPointLocal = {5, 6};
        o.touchSound = "sfx/tool.mp3";
    });
    // The callback cleared only canPickUp; following and restoring are switched off as a
    // consequence of it.
    EXPECT_FALSE(t->moveOnTouch);
    EXPECT_FALSE(t->restoreOnTouchEnded);
    expectNear(t->toolPointLocal, {5, 6});

    int began = 0, moved = 0, ended = 0;
    t->addTouchBeganAction([&](ToolLayer&, float, float) { ++began; });
    t->addTouchMovedAction([&](ToolLayer&, float, float) { ++moved; });
    t->addTouchEndedAction([&](ToolLayer&, float, float) { ++ended; });
    down(200, 300);
    move(400, 500);
    move(420, 520);
    up(420, 520);
    // The finger travelled 220 points each way, yet the tool stays put while its actions still run
    // for each phase.
    EXPECT_EQ(t->getPosition(), (engine::Vec2{200, 300}));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(ended, 1);
    const auto& events = engine::AudioEngine::getInstance().getEvents();
    // Stops the test here when no sound was logged, because front() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().path, "sfx/tool.mp3");
}

// The local point is in the picture's unscaled coordinates and the finger is in world coordinates.
// The finger must lie on the tool after scaling: at scale 0.5 the tool covers only x 175..225 and
// y 285..315.
struct WorkingPointCase {
    float scale;
    engine::Vec2 local;
    engine::Vec2 finger;
};

class ToolWorkingPointTest : public ToolLayerTest,
                             public ::testing::WithParamInterface<WorkingPointCase> {};

// Without a turn, the working point is the world position of toolPointLocal, wherever the
// finger grabbed the tool and whatever its scale.
TEST_P(ToolWorkingPointTest, IsTheWorldPositionOfTheLocalPointWithoutATurn) {
    const WorkingPointCase c = GetParam();
    auto t = tool([&](ToolLayer& o) { o.toolPointLocal = c.local; });
    t->setScale(c.scale);
    std::vector<engine::Vec2> seen;
    std::vector<engine::Vec2> expected;
    // Both values are taken inside the same call, since the tool moves between phases and a later
    // conversion would give a different place. For scale 2 and local (0, 0), the tool at rest
    // gives (200 - 50 x 2, 300 - 30 x 2) = (100, 240).
    auto record = [&](ToolLayer& self, float, float) {
        seen.push_back(self.toolPoint);
        expected.push_back(self.convertToWorldSpace(self.toolPointLocal));
    };
    t->addTouchBeganAction(record);
    t->addTouchMovedAction(record);
    t->addTouchEndedAction(record);
    down(c.finger.x, c.finger.y);
    move(c.finger.x + 30, c.finger.y - 40);
    move(c.finger.x + 70, c.finger.y + 10);
    up(c.finger.x + 70, c.finger.y + 10);
    // One began, two moved and one ended call. A phase that skipped its action would otherwise go
    // unnoticed by the loop.
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        expectNear(seen[i], expected[i], 1e-2f);
    }
    EXPECT_EQ(t->getRotation(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolWorkingPointTest,
                         ::testing::Values(WorkingPointCase{1.0f, {50, 30}, {200, 300}},
                                           WorkingPointCase{1.0f, {10, 50}, {170, 290}},
                                           WorkingPointCase{2.0f, {0, 0}, {230, 310}},
                                           WorkingPointCase{0.5f, {90, 5}, {190, 295}}));

TEST_F(ToolLayerTest, TurnedToolReportsTheTurnedWorkingPoint) {
    auto t = tool([](ToolLayer& o) {
        o.rotateOnPickUp = 90;
        o.toolPointLocal = {90, 30};  // 40 points right of the centre
    });
    down(200, 300);
    // The turn takes 0.2 seconds by default, so 0.3 lets it finish before the point is measured.
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(t->getRotation(), 90.0f);
    engine::Vec2 seen, expected;
    t->addTouchMovedAction([&](ToolLayer& self, float, float) {
        seen = self.toolPoint;
        expected = self.convertToWorldSpace(self.toolPointLocal);
    });
    move(210, 320);
    // Turned a quarter clockwise, the point 40 right of the centre lies 40 below it, under the
    // tool where the move has taken it.
    expectNear(expected, {210, 280}, 1e-2f);
    // The reference was first pinned to fixed numbers, so this comparison cannot pass merely
    // because both values are wrong in the same way.
    expectNear(seen, expected, 1e-2f);
}

TEST_F(ToolLayerTest, MovedActionsSeeTheToolWhereTheFingerHasMovedIt) {
    // 30 points right of the centre at x 50, so the expected working point is the tool's position
    // plus (30, 0).
    auto t = tool([](ToolLayer& o) { o.toolPointLocal = {80, 30}; });
    engine::Vec2 positionSeen, pointSeen;
    t->addTouchMovedAction([&](ToolLayer& self, float, float) {
        positionSeen = self.getPosition();
        pointSeen = self.toolPoint;
    });
    down(200, 300);
    // One far move: the working point is already where the tool now stands, not one move behind.
    move(260, 340);
    expectNear(positionSeen, {260, 340});
    expectNear(pointSeen, {290, 340});
    move(300, 340);
    expectNear(pointSeen, {330, 340});
}

TEST_F(ToolLayerTest, ActionsRunInTheOrderAdded) {
    auto t = tool();
    // Both phases write to one list, so the check covers the order within a phase as well as began
    // before ended.
    std::vector<int> order;
    t->addTouchBeganAction([&](ToolLayer&, float, float) { order.push_back(1); });
    t->addTouchBeganAction([&](ToolLayer&, float, float) { order.push_back(2); });
    t->addTouchEndedAction([&](ToolLayer&, float, float) { order.push_back(3); });
    t->addTouchEndedAction([&](ToolLayer&, float, float) { order.push_back(4); });
    down(200, 300);
    up(200, 300);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ToolLayerTest, AutoCentredToolJumpsUnderTheFinger) {
    auto t = tool([](ToolLayer& o) { o.moveOnTouchAutoCenter = true; });
    engine::Vec2 pointAtBegan;
    t->addTouchBeganAction([&](ToolLayer& self, float, float) { pointAtBegan = self.toolPoint; });
    // The finger lands 30 right of and 20 above the centre, still on the tool. The working point
    // defaults to the centre, so it equals the finger once the tool has jumped, and the began
    // action must already see that.
    down(230, 320);
    expectNear(t->getPosition(), {230, 320});
    expectNear(pointAtBegan, {230, 320});
}

TEST_F(ToolLayerTest, PickUpRaisesScalesTurnsAndPutDownUndoesIt) {
    auto t = tool([](ToolLayer& o) {
        o.scaleOnPickUp = 1.5f;
        o.rotateOnPickUp = -30;
    });
    down(200, 300);
    EXPECT_EQ(t->getLocalZOrder(), TOOL_MAX_ZORDER);
    EXPECT_FLOAT_EQ(t->getScaleX(), 1.5f);  // at once
    EXPECT_FLOAT_EQ(t->getRotation(), 0.0f);
    stepSeconds(0.1f);
    // Halfway through the 0.2 second turn, -30 gives about -15; the margin of one degree allows
    // for time advancing in steps.
    EXPECT_NEAR(t->getRotation(), -15.0f, 1.0f);
    stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(t->getRotation(), -30.0f);

    up(200, 300);
    // The z-order returns at once, whereas the scale and the turn are animated back: after 0.1
    // seconds the scale is still above 1, and after 0.25 both have settled.
    EXPECT_EQ(t->getLocalZOrder(), 3);
    stepSeconds(0.1f);
    EXPECT_GT(t->getScaleX(), 1.0f);
    stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(t->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(t->getRotation(), 0.0f);
}

TEST_F(ToolLayerTest, PickUpStateShowsWhileHeld) {
    auto t = tool([](ToolLayer& o) { o.spriteStateOnPickUp = "pickup"; });
    // The picture must be stored under the same name that spriteStateOnPickUp holds, as that name
    // selects the sprite to show.
    t->setStateSprite(picture(80, 80), "pickup");
    down(200, 300);
    EXPECT_EQ(t->getState(), "pickup");
    EXPECT_TRUE(t->getStateSprite("pickup")->isVisible());
    EXPECT_FALSE(t->getStateSprite("normal")->isVisible());
    up(200, 300);
    EXPECT_EQ(t->getState(), "normal");
    EXPECT_TRUE(t->getStateSprite("normal")->isVisible());
}

TEST_F(ToolLayerTest, ReleasedToolGlidesBackAndCannotBeTouchedOnTheWay) {
    auto t = tool();
    int began = 0;
    t->addTouchBeganAction([&](ToolLayer&, float, float) { ++began; });
    down(200, 300);
    move(400, 600);
    up(400, 600);
    EXPECT_EQ(began, 1);
    stepSeconds(0.1f);
    // Read from the tool rather than computed, so the tap below surely lands on it and a missing
    // began call can only mean that touches are refused during the glide.
    const engine::Vec2 halfway = t->getPosition();
    EXPECT_GT(halfway.x, 200.0f);
    EXPECT_LT(halfway.x, 400.0f);
    tap(halfway.x, halfway.y);
    EXPECT_EQ(began, 1);
    stepSeconds(0.15f);
    expectNear(t->getPosition(), {200, 300});
    // With 0.25 seconds gone the glide is over and the tool accepts touches again, which raises
    // the count to 2.
    tap(200, 300);
    EXPECT_EQ(began, 2);
}

TEST_F(ToolLayerTest, EndedActionsDecideWhereTheToolGoes) {
    auto stays = tool();
    // The flag is cleared during the ended phase itself, so the tool must read it after the ended
    // actions have run.
    stays->addTouchEndedAction(
        [](ToolLayer& self, float, float) { self.restoreOnTouchEnded = false; });
    down(200, 300);
    move(400, 600);
    up(400, 600);
    stepSeconds(0.5f);
    expectNear(stays->getPosition(), {400, 600});

    // The first tool stays on the root, but taking it off the touch responders leaves the next
    // sequence to the second tool alone.
    root->removeFromTouchResponders(stays);
    auto moves = tool();
    moves->addTouchEndedAction([](ToolLayer& self, float, float) {
        // The glide target is also read after the ended actions, so the tool heads for (100, 100)
        // instead of its starting place (200, 300).
        self.originalPosition = engine::Vec2{100, 100};
    });
    down(200, 300);
    move(300, 500);
    up(300, 500);
    stepSeconds(0.5f);
    expectNear(moves->getPosition(), {100, 100});
}

TEST_F(ToolLayerTest, CancelledSequenceIsPutDownLikeAnEnd) {
    auto t = tool([](ToolLayer& o) { o.scaleOnPickUp = 2; });
    int ended = 0;
    t->addTouchEndedAction([&](ToolLayer&, float, float) { ++ended; });
    down(200, 300);
    move(300, 300);
    // Without the put-down steps on a cancel, the tool would stay raised, enlarged and away from
    // its place.
    touch(TouchPhase::Cancelled, 300, 300);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(t->getLocalZOrder(), 3);
    stepSeconds(0.5f);
    expectNear(t->getPosition(), {200, 300});
    EXPECT_FLOAT_EQ(t->getScaleX(), 1.0f);
}

TEST_F(ToolLayerTest, LayoutRowMakesAToolFromItsImage) {
    TempDir dir;
    const std::string path = dir.writePng("tool.png", 40, 20);
    root->layout({{.cls = layoutClass<ToolLayer>,
                   .image = path,
                   .x = 10,
                   .y = 20,
                   .z = 1,
                   .tag = 7,
                   .touch = 0}});
    auto t = std::dynamic_pointer_cast<ToolLayer>(root->getChildByTag(7));
    // The cast yields null both when no child has tag 7 and when that child is another type; the
    // test must stop before using it.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), (engine::Size{40, 20}));
    expectNear(t->toolPointLocal, {20, 10});
    // The row's x and y give the lower-left corner while the position is the centre: (10 + 40 / 2,
    // 20 + 20 / 2) = (30, 30).
    expectNear(t->getPosition(), {30, 30});
    EXPECT_TRUE(t->moveOnTouch);
}

}  // namespace
}  // namespace toolkit_test
