/*
 * Feeds lists of layout records to the root layer and checks the children that come out: their
 * place, size, order, tag and touch state. The tests fetch each child by its tag and cast it to
 * the class named in the record, so a wrong class shows up as a null pointer. Attribute callbacks
 * run inside the layout call, which is why they can write to locals that are checked right after
 * it.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "toolkit/counter.h"
#include "toolkit/layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

class LayoutTest : public ToolkitTest {};

TEST_F(LayoutTest, RecordsBuildPlacedTaggedChildren) {
    // Both start values differ from the expected ones (true and 5), so a callback that never ran
    // fails the test.
    bool enabledWhenAttributesRan = false;
    int priorityWhenAttributesRan = -1;
    root->layout({
        {.cls = layoutClass<Layer>,
         .x = 10,
         .y = 20,
         .width = 100,
         .height = 40,
         .z = 3,
         .tag = 7,
         .touch = 5,
         .color = engine::Color3B{10, 20, 30},
         .opacity = 0,
         .scale = 2.0f,
         .attributes =
             [&](Layer& child) {
                 // Read while the layout call is still running: touch is already enabled and the
                 // priority set by the time the attributes run, so attributes can override touch
                 // settings such as swallowTouch.
                 enabledWhenAttributesRan = child.isTouchEnabled;
                 priorityWhenAttributesRan = child.getTouchPriority();
                 child.swallowTouch = false;
             }},
        {.cls = layoutClass<Layer>,
         .x = 300,
         .y = 400,
         .width = 20,
         .height = 10,
         .z = -1,
         .tag = 8,
         .touch = -1,
         .visible = false},
    });

    auto first = std::dynamic_pointer_cast<Layer>(root->getChildByTag(7));
    ASSERT_NE(first, nullptr);
    // The scale of 2 leaves the content size alone. The centre below comes from the unscaled box:
    // 10 + 100 / 2 = 60 and 20 + 40 / 2 = 40.
    EXPECT_EQ(first->getContentSize(), (engine::Size{100, 40}));
    // x, y are the lower-left corner of the unscaled box; the position is its centre.
    EXPECT_EQ(first->getPosition(), (engine::Vec2{60, 40}));
    EXPECT_EQ(first->getLocalZOrder(), 3);
    EXPECT_EQ(first->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(first->getOpacity(), 255);  // opacity has no effect
    EXPECT_FLOAT_EQ(first->getScaleX(), 2.0f);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(enabledWhenAttributesRan);
    EXPECT_EQ(priorityWhenAttributesRan, 5);
    EXPECT_FALSE(first->swallowTouch);
    EXPECT_EQ(first->getTouchDispatcher(), root);

    auto second = std::dynamic_pointer_cast<Layer>(root->getChildByTag(8));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(second->isTouchEnabled);
    EXPECT_EQ(second->getLocalZOrder(), -1);
    // A touch value of -1 keeps the second child out of the responder list, so just the first is
    // in it.
    ASSERT_EQ(root->touchResponders.size(), 1u);
    EXPECT_EQ(root->touchResponders[0].lock(), first);
}

TEST_F(LayoutTest, NestedRecordsAreLaidOutByTheChild) {
    root->layout({
        {.cls = layoutClass<Layer>,
         .x = 0,
         .y = 0,
         .width = 200,
         .height = 200,
         .z = 0,
         .tag = 1,
         .touch = 0,
         .attributes = [](Layer& child) { child.touchThroughTransparent = true; },
         .layout = {{.cls = layoutClass<Layer>,
                     .x = 50,
                     .y = 50,
                     .width = 20,
                     .height = 20,
                     .z = 0,
                     .tag = 2,
                     .touch = 1}}},
    });
    auto panel = std::dynamic_pointer_cast<Layer>(root->getChildByTag(1));
    ASSERT_NE(panel, nullptr);
    auto inner = std::dynamic_pointer_cast<Layer>(panel->getChildByTag(2));
    ASSERT_NE(inner, nullptr);
    // A nested child registers with the layer that laid it out, not with the root, so a tap
    // reaches it by way of the panel.
    EXPECT_EQ(inner->getTouchDispatcher(), panel);
    int taps = 0;
    inner->tapHandler = [&](Layer&) { ++taps; };
    // The panel is placed by its lower-left corner at (100, 100), its child at 150..170 + 10.
    tap(165, 165);
    EXPECT_EQ(taps, 1);
}

TEST_F(LayoutTest, TypedAttributesApplyToTheirClassAndLogOtherwise) {
    // The capture has to exist before the layout call, since the skip message is logged during it.
    engine::LogCapture capture;
    root->layout({
        {.cls = layoutClass<Counter>,
         .x = 0,
         .y = 0,
         .z = 0,
         .tag = 1,
         .touch = -1,
         .attributes = attributesFor<Counter>([](Counter& c) { c.timeCount = 3; })},
        {.cls = layoutClass<Layer>,
         .x = 0,
         .y = 0,
         .z = 0,
         .tag = 2,
         .touch = -1,
         .attributes = attributesFor<Counter>([](Counter& c) { c.timeCount = 4; })},
    });
    auto counter = std::dynamic_pointer_cast<Counter>(root->getChildByTag(1));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->timeCount, 3);
    // One message for two records: the Counter record ran its callback, while the plain Layer
    // record did not match and was logged instead.
    EXPECT_EQ(capture.count("layout: attributes skipped"), 1);
}

}  // namespace
}  // namespace toolkit_test
