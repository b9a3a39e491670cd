#include "toolkit/scroll_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/device.h"
#include "toolkit/dress_bench.h"
#include "toolkit/spa_bench.h"
#include "toolkit/sprite_layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

// Records the phases an item receives.
struct Phases {
    int began = 0;
    int ended = 0;
    engine::Vec2 endedAt;
};

// A horizontal strip of 300 x 100 centred at (320, 200): its lower-left corner is at (170, 150).
// The container is 900 wide and holds 80 x 80 items with their lower-left corners at
// (10 + 100 i, 10) in the container, so item i covers x 180 + 100 i .. 260 + 100 i and y 160..240
// in the world while the content is not scrolled; the strip's bottom 10 points hold no item.
class ScrollLayerTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        strip = ScrollLayer::create();
        strip->setContentSize({300, 100});
        strip->setPosition({320, 200});
        strip->setupScroll();
        strip->container->setContentSize({900, 100});
        root->addChild(strip);
        root->addToTouchResponders(strip);
        for (int i = 0; i < 9; ++i) {
            addItem(Layer::create(), i);
        }
    }

    void addItem(const std::shared_ptr<Layer>& item, int i) {
        item->setContentSize({80, 80});
        item->setPosition({10.0f + 100.0f * static_cast<float>(i), 10.0f});
        auto* phases = &recorded[static_cast<std::size_t>(i)];
        item->touchBeganHandler = [phases](Layer&, float, float) {
            ++phases->began;
            return true;
        };
        item->touchEndedHandler = [phases](Layer&, float x, float y) {
            ++phases->ended;
            phases->endedAt = {x, y};
        };
        strip->container->addChild(item);
        strip->container->addToTouchResponders(item);
        items[static_cast<std::size_t>(i)] = item;
    }

    float offset() const { return strip->scrollView->getContentOffset().x; }

    // Finger down at (x, y), then moves by each along-strip step in turn.
    void dragAlong(float x, float y, const std::vector<float>& steps) {
        down(x, y);
        for (float step : steps) {
            x += step;
            move(x, y);
        }
    }

    int dims(const std::shared_ptr<Layer>& node, bool on) const {
        int n = 0;
        for (const auto& call : utils->dimCalls) {
            n += call.node == node.get() && call.on == on;
        }
        return n;
    }

    std::shared_ptr<ScrollLayer> strip;
    std::array<std::shared_ptr<Layer>, 9> items;
    std::array<Phases, 9> recorded{};
};

TEST_F(ScrollLayerTest, SetupMakesViewAndContainerOnceAtTheLayersSize) {
    EXPECT_EQ(strip->getBoundingBox(), (engine::Rect{170, 150, 300, 100}));
    EXPECT_EQ(strip->scrollView->getViewSize(), (engine::Size{300, 100}));
    EXPECT_TRUE(strip->scrollView->isClippingToBounds());
    EXPECT_FALSE(strip->scrollView->isTouchEnabled());
    auto view = strip->scrollView;
    auto container = strip->container;
    strip->setContentSize({200, 80});
    strip->setupScroll();
    EXPECT_EQ(strip->scrollView, view);
    EXPECT_EQ(strip->container, container);
    EXPECT_EQ(container->getContentSize(), (engine::Size{200, 80}));
    EXPECT_EQ(view->getViewSize(), (engine::Size{200, 80}));
}

TEST_F(ScrollLayerTest, ContentStaysUntilTheFingerPassesFivePointsThenFollowsIt) {
    down(400, 155);
    EXPECT_TRUE(strip->isScrollTouched);
    EXPECT_FALSE(strip->isScrollEnded);
    move(395, 155);  // d = -5: still a possible tap
    move(405, 155);  // d = +5
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_FALSE(strip->isScrollMoving);
    move(394, 155);  // d = -6: scrolling starts
    EXPECT_TRUE(strip->isScrollMoving);
    EXPECT_FLOAT_EQ(offset(), -6.0f);
    move(397, 155);  // back inside the five points, the content keeps following
    EXPECT_FLOAT_EQ(offset(), -3.0f);
    move(360, 180);  // the across part does not move a horizontal strip
    EXPECT_FLOAT_EQ(offset(), -40.0f);
    EXPECT_FLOAT_EQ(strip->scrollView->getContentOffset().y, 0.0f);
    up(360, 180);
    EXPECT_FALSE(strip->isScrollTouched);
    EXPECT_FALSE(strip->isScrollMoving);
    EXPECT_TRUE(strip->isScrollEnded);
    step(30);
    EXPECT_FLOAT_EQ(offset(), -40.0f) << "inside the content: no snap-back";
}

TEST_F(ScrollLayerTest, DragPastAnEndStopsAtThreeQuartersOfTheViewAndSnapsBack) {
    // Past the start: 0.75 x 300 = 225 at most.
    dragAlong(200, 155, {100, 100});
    EXPECT_FLOAT_EQ(offset(), 200.0f);
    move(430, 155);  // d = 230
    EXPECT_FLOAT_EQ(offset(), 200.0f) << "a move beyond the reach leaves the content";
    up(430, 155);
    stepSeconds(0.1f);
    EXPECT_GT(offset(), 0.0f);
    EXPECT_LT(offset(), 200.0f);
    step(7);
    EXPECT_FLOAT_EQ(offset(), 0.0f);

    // Past the far end: the end offset is 300 - 900 = -600, the reach -825.
    dragAlong(460, 155, {-300, -300, -100});  // d = -700
    EXPECT_FLOAT_EQ(offset(), -700.0f);
    move(-380, 155);  // d = -840
    EXPECT_FLOAT_EQ(offset(), -700.0f);
    up(-380, 155);
    step(13);
    EXPECT_FLOAT_EQ(offset(), -600.0f);
}

TEST_F(ScrollLayerTest, VerticalStripSnapsItsShortContentToTheTop) {
    auto list = ScrollLayer::create();
    list->direction = SCROLL_DIRECTION_VERTICAL;
    list->setContentSize({100, 300});
    list->setPosition({560, 500});  // lower-left (510, 350)
    list->setupScroll();
    list->container->setContentSize({100, 200});
    list->setAlongOffset(100.0f);  // the container's top at the view's top
    root->addChild(list);
    root->addToTouchResponders(list);

    down(560, 400);
    move(560, 460);
    EXPECT_FLOAT_EQ(list->scrollView->getContentOffset().y, 160.0f);
    up(560, 460);
    step(13);
    EXPECT_FLOAT_EQ(list->scrollView->getContentOffset().y, 100.0f);
    EXPECT_FLOAT_EQ(list->scrollView->getContentOffset().x, 0.0f);
}

struct TapCase {
    const char* name;
    bool tablet;
    std::vector<float> steps;  // along-strip moves after the finger goes down on item 1
    bool taps;
};

class ScrollLayerTapTest : public ScrollLayerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ScrollLayerTapTest, TapNeedsLittleTravelAlongTheStrip) {
    const TapCase& c = GetParam();
    G::isIPAD = c.tablet;
    dragAlong(320, 200, c.steps);  // item 1
    EXPECT_EQ(strip->getToolTouched(), items[1]);
    EXPECT_EQ(dims(items[1], true), 1) << "dimmed while the finger is down";
    EXPECT_EQ(recorded[1].began, 0) << "nothing reaches the item before the lift";
    float x = 320;
    for (float s : c.steps) {
        x += s;
    }
    up(x, 200);
    EXPECT_EQ(dims(items[1], false), 1);
    EXPECT_EQ(strip->getToolTouched(), nullptr);
    EXPECT_EQ(recorded[1].began, c.taps ? 1 : 0);
    EXPECT_EQ(recorded[1].ended, c.taps ? 1 : 0);
    if (c.taps) {
        // Delivered straight to the item, at the lift point, wherever the content went.
        EXPECT_EQ(recorded[1].endedAt, (engine::Vec2{x, 200}));
    }
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(recorded[i].began + recorded[i].ended, 0) << "item " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Travel, ScrollLayerTapTest,
    ::testing::Values(TapCase{"StillFinger", false, {}, true},
                      TapCase{"PhoneTwentyPoints", false, {8, 8, 4}, true},
                      TapCase{"PhoneTwentyOnePoints", false, {8, 8, 5}, false},
                      TapCase{"PhoneBackAndForthCountsBothWays", false, {12, -12}, false},
                      TapCase{"TabletThirtyPoints", true, {15, 15}, true},
                      TapCase{"TabletThirtyOnePoints", true, {15, 16}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollLayerTest, HighestPriorityItemUnderTheFingerIsTheOneTouched) {
    auto front = Layer::create();
    front->setContentSize({80, 80});
    front->setPosition({110, 10});  // over item 1
    front->setTouchPriority(5);
    strip->container->addChild(front);
    strip->container->addToTouchResponders(front);
    down(320, 200);
    EXPECT_EQ(strip->getToolTouched(), front);
    up(320, 200);
}

TEST_F(ScrollLayerTest, CrossSwipeFromBetweenItemsTapsTheItemItPassesOver) {
    // From the empty bottom edge under item 2, straight up across the strip.
    down(420, 152);
    EXPECT_EQ(strip->getToolTouched(), nullptr);
    move(422, 181);  // 29 across: not yet
    EXPECT_EQ(recorded[2].began, 0);
    move(425, 184);  // 32 across, 5 along
    EXPECT_EQ(recorded[2].began, 1);
    EXPECT_EQ(recorded[2].ended, 1);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    up(425, 184);
    EXPECT_EQ(recorded[2].began, 1) << "the lift adds no tap";
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(recorded[i].began, 0) << "item " << i;
        }
    }
}

TEST_F(ScrollLayerTest, CrossSwipeNeedsAMostlyAcrossMoveWithinTheAlongLimit) {
    // paginateFactor 0.125 of 300: 37.5 along at most.
    down(415, 152);
    move(455, 200);  // 40 along, 48 across: too far along
    EXPECT_EQ(recorded[2].began + recorded[3].began, 0);
    up(455, 200);
    step(13);

    down(415, 152);
    move(450, 185);  // 35 along, 33 across: more along than across
    EXPECT_EQ(recorded[2].began + recorded[3].began, 0);
    up(450, 185);
}

TEST_F(ScrollLayerTest, CrossSwipeStartingOnAnItemOnlyWhenThatItemIsDragged) {
    down(320, 170);  // on item 1
    move(320, 260);
    EXPECT_EQ(recorded[1].began, 0) << "a plain item keeps the gesture a tap or a scroll";
    up(320, 260);
    EXPECT_EQ(recorded[1].began, 1) << "the lift taps it: no travel along the strip";

    auto tool = SpriteLayer::create(80, 80);
    tool->moveOnTouch = true;
    tool->setPosition({250, 50});  // in item 2's place
    strip->container->removeFromTouchResponders(items[2]);
    int toolBegan = 0;
    tool->touchBeganHandler = [&](Layer&, float, float) {
        ++toolBegan;
        return true;
    };
    strip->container->addChild(tool);
    strip->container->addToTouchResponders(tool);
    down(420, 170);  // the tool's centre is at x 170 + 250
    EXPECT_EQ(strip->getToolTouched(), tool);
    move(420, 205);
    EXPECT_EQ(toolBegan, 1) << "the first probe, the start point, lies on the tool";
}

TEST_F(ScrollLayerTest, CancelledSequenceUndimsAndTapsNothing) {
    dragAlong(320, 200, {-30});
    touch(TouchPhase::Cancelled, 290, 200);
    EXPECT_EQ(dims(items[1], false), 1);
    EXPECT_EQ(recorded[1].began, 0);
    EXPECT_FALSE(strip->isScrollTouched);
    EXPECT_TRUE(strip->isScrollEnded);
    EXPECT_FLOAT_EQ(offset(), -30.0f);

    // The next gesture starts afresh.
    tap(320, 200);
    EXPECT_EQ(recorded[0].began + recorded[1].began + recorded[2].began, 1);
}

TEST(BenchTest, SpaBenchFindsToolsByTagAndDressBenchHooksDoNothing) {
    auto bench = SpaBench::create();
    auto tool = Layer::create();
    bench->addChild(tool, 0, SpaBench::kToolTagBase + 3);
    EXPECT_EQ(bench->getTool(1, 3), tool);
    EXPECT_EQ(bench->getTool(7, 3), tool);
    EXPECT_EQ(bench->getTool(1, 4), nullptr);
    EXPECT_EQ(bench->currentPage, 0);

    auto dress = DressBench::create();
    dress->savePictureHandler();
    dress->itemSelectedCallBack(*dress, 1, 2);
    dress->reloadItems(*dress, {}, 1);
}

}  // namespace
}  // namespace toolkit_test
