// The care workbench: tools from their records, picked up, dragged and put down, with their
// sounds, hints and the 0.5 s before a tool can be taken again.

#include <gtest/gtest.h>

#include <algorithm>

#include "care/common/config_bench.h"
#include "care/level1/level1_data.h"
#include "care_fixture.h"
#include "engine/sprite.h"
#include "support/audio_events.h"

namespace care_test {
namespace {

// Drives the zebra level's bench with a simulated finger and checks what the child would hear and
// see. One parameterized test takes each of the five usable tools through pick-up, drag, release,
// the locked half second and a second pick-up, reading the recorded audio events, the tool's state
// and its hint sprite. Two further tests look at which tools are registered for touches, the last
// on a bench built straight from a handmade record. The sound counts add up until the event list
// is cleared, so the order of steps within a test matters.
class WorkbenchTest : public CareTest {
  protected:
    // Counts played effects whatever their name, so an unexpected extra sound fails a test even
    // when the named ones are right.
    int effectCount() const {
        return static_cast<int>(
            test_support::audioEvents(engine::AudioEvent::Kind::PlayEffect).size());
    }
    bool isResponder(const std::shared_ptr<Layer>& candidate) const {
        for (const auto& weak : layer->bench()->touchResponders) {
            // The bench holds weak references; an expired one locks to null and cannot match a
            // live tool.
            if (weak.lock() == candidate) {
                return true;
            }
        }
        return false;
    }
    // The hint sprites of the bench, in bench order.
    std::vector<std::shared_ptr<engine::Node>> hints() const {
        std::vector<std::shared_ptr<engine::Node>> found;
        for (const auto& child : layer->bench()->getChildren()) {
            // Hints are told from the other bench children only by their z-order, so nothing else
            // on the bench may use kHintZ.
            if (child->getLocalZOrder() == config_bench::kHintZ) {
                found.push_back(child);
            }
        }
        return found;
    }
};

struct ToolCase {
    // Tool number counted from 1, as tool() takes it.
    int n;
    const char* voice;  // nullptr: a gap in clickSounds
};

class BenchToolTest : public WorkbenchTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(BenchToolTest, IsPickedUpDraggedAndPutDownWithItsSoundsAndHint) {
    enter(config_treatment_data1());
    const int n = GetParam().n;
    auto t = tool(n);
    ASSERT_NE(t, nullptr);
    const engine::Vec2 home = t->getPosition();
    // Relies on the hints standing in the same order as the tools: tool 1 has hints()[0].
    auto hint = hints()[static_cast<std::size_t>(n - 1)];
    ASSERT_FALSE(hint->isVisible());
    // Drops the sounds of entering the level. The list is not cleared again, so later counts cover
    // the whole test.
    engine::AudioEngine::getInstance().clearEvents();

    pickUp(*t);
    EXPECT_EQ(soundCount(config_bench::kToolBeganSound), 1);
    // The pick-up sound, the tool's voice when it has one, and the shower's running water.
    EXPECT_EQ(effectCount(), 1 + (GetParam().voice ? 1 : 0) + (n == 2 ? 1 : 0));
    if (GetParam().voice) {
        EXPECT_EQ(soundCount(GetParam().voice), 1);
    }
    EXPECT_EQ(t->getState(), "pickup");
    EXPECT_EQ(t->getLocalZOrder(), TOOL_MAX_ZORDER);
    EXPECT_TRUE(hint->isVisible());
    // Gives the hint time to grow to its full scale of 0.8.
    stepSeconds(0.5);
    EXPECT_NEAR(hint->getScale(), 0.8f, 0.01f);

    // The tool follows the finger.
    const engine::Vec2 finger = lastFinger + engine::Vec2{120, -40};
    // The grabbed point stays under the finger, so the tool's position is the finger's less the
    // offset taken at pick-up.
    moveFinger(finger);
    EXPECT_NEAR(t->getPositionX(), finger.x - t->moveOnTouchCenterOffset.x, 0.5f);
    EXPECT_NEAR(t->getPositionY(), finger.y - t->moveOnTouchCenterOffset.y, 0.5f);

    touch(TouchPhase::Ended, finger);
    step();
    EXPECT_EQ(soundCount(config_bench::kToolEndSound), 1);
    EXPECT_EQ(t->getState(), "normal");
    EXPECT_EQ(t->getLocalZOrder(), 3);
    // Long enough for the glide home, yet only half of the locked time, so the tap below still
    // falls inside it.
    stepSeconds(0.25);
    EXPECT_EQ(t->getPosition(), home);
    // Within 0.5 s of being let go it cannot be taken again.
    const int before = effectCount();
    tapAt(worldCentre(*t));
    step();
    EXPECT_EQ(effectCount(), before);
    // Brings the time since release to about 0.75 s, past the lock, and lets the hint shrink away.
    stepSeconds(0.5);
    EXPECT_NEAR(hint->getScale(), 0.0f, 0.01f);
    touch(TouchPhase::Began, worldCentre(*t));
    step();
    // Two in all: the first pick-up and this one; the refused tap added none.
    EXPECT_EQ(soundCount(config_bench::kToolBeganSound), 2);
    touch(TouchPhase::Ended, worldCentre(*t));
}

INSTANTIATE_TEST_SUITE_P(ZebraBench, BenchToolTest,
                         ::testing::Values(ToolCase{1, "sfx/Level 1/1 - Wow bubbles.mp3"},
                                           ToolCase{2, nullptr},
                                           ToolCase{3, "sfx/Level 1/3 - eww.mp3"},
                                           ToolCase{4, nullptr},
                                           ToolCase{5, "sfx/Level 1/5 - looks hurt"}));

TEST_F(WorkbenchTest, TheStandIsShownButTakesNoTouch) {
    enter(config_treatment_data1());
    auto stand = tool(6);
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->isVisible());
    EXPECT_FALSE(isResponder(stand));
    EXPECT_FALSE(stand->moveOnTouch);
    // The stand has to be drawn beneath the tools.
    EXPECT_LT(stand->getLocalZOrder(), tool(1)->getLocalZOrder());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(isResponder(tool(n))) << n;
    }
}

TEST_F(WorkbenchTest, RecordsSayWhetherAToolShowsAndTakesTouches) {
    enter(config_treatment_data1());
    // Fields left out show the defaults: item 1 is hidden, items 1 and 2 take no touches. Item 2's
    // corner (10, 200) plus half of 160 x 150 gives the centre (90, 275) expected below.
    const WorkbenchRecord bench{
        .bgImage = "LV1/i4.png",
        .items = {{.image = "LV1/1a-2.png", .x = 10, .y = 10},
                  {.image = "LV1/3a.png", .x = 10, .y = 200, .visible = true},
                  {.image = "LV1/4a.png",
                   .x = 10,
                   .y = 400,
                   .visible = true,
                   .touchEnable = true,
                   .scale = 0.5f}},
    };
    auto built = config_bench::createSpaBench(bench, {});
    // The shared default sound must be empty again after building, or buttons made later would
    // take the bench's sound; the tools keep their own copy, checked at the end.
    EXPECT_TRUE(ButtonLayer::defaultTouchSound.empty());
    auto hidden = built->getTool(1, 1);
    auto shownOnly = built->getTool(1, 2);
    auto full = built->getTool(1, 3);
    ASSERT_TRUE(hidden && shownOnly && full);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(shownOnly->isVisible());
    // Same search as isResponder, which looks only at the entered level's bench and not at this
    // one.
    auto responds = [&built](const std::shared_ptr<Layer>& candidate) {
        return std::any_of(built->touchResponders.begin(), built->touchResponders.end(),
                           [&candidate](const auto& weak) { return weak.lock() == candidate; });
    };
    EXPECT_FALSE(responds(hidden));
    EXPECT_FALSE(responds(shownOnly));
    EXPECT_TRUE(responds(full));
    EXPECT_FLOAT_EQ(full->getScale(), 0.5f);
    // Placed by the lower-left corner of the normal picture (160 x 150 for "LV1/3a.png").
    EXPECT_EQ(shownOnly->getPosition(), (engine::Vec2{90, 275}));
    // Every tool carries the workbench's pick-up sound.
    auto button = std::dynamic_pointer_cast<ButtonLayer>(full);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getDefaultTouchSound(), config_bench::kToolBeganSound);
}

}  // namespace
}  // namespace care_test
