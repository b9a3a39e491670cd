/*
 * Checks that log captures nest, the innermost taking the lines until it ends, and that the clocks
 * can be replaced or capped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/clock.h"
#include "engine/log.h"

TEST(Log, FormatsLinesAndNestedCapturesTakeThem) {
    engine::LogCapture outer;
    engine::log("frame size %dx%d", 640, 960);
    {
        engine::LogCapture inner;
        // The trailing newline is dropped from the captured line.
        engine::log("iOS device: %s\n", "ipad");
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"iOS device: ipad"}));
    }
    // A 3000-character line must arrive whole, not cut to a fixed buffer.
    std::string longText(3000, 'x');
    engine::log("%s", longText.c_str());
    auto lines = outer.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "frame size 640x960");
    EXPECT_EQ(lines[1], longText);
    EXPECT_EQ(outer.count("xxxx"), 1);
    // Counts lines, not occurrences: the x in 640x960 makes the second.
    EXPECT_EQ(outer.count("x"), 2);
}

TEST(Clock, WallClockSourceIsReplaceable) {
    engine::setWallClockSource([] { return 1234.5; });
    EXPECT_DOUBLE_EQ(engine::wallClock(), 1234.5);
    // Null brings back the real clock, in seconds since 1970.
    engine::setWallClockSource(nullptr);
    EXPECT_GT(engine::wallClock(), 1.6e9);
    engine::FixedStepClock fixed(0.25f);
    EXPECT_FLOAT_EQ(fixed.nextDelta(), 0.25f);
    engine::WallFrameClock wall(0.1f);
    EXPECT_FLOAT_EQ(wall.nextDelta(), 0.0f);  // the first frame advances nothing
    EXPECT_LE(wall.nextDelta(), 0.1f);
}
