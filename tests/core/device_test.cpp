/*
 * Checks how a target and a frame size decide the device class, and what follows from that class:
 * the platform flags, the studio code, the popup cover and the value the pickers choose. Most
 * checks load the globals first and then read them through G, so a picker answers for the latest
 * load. A second load within one test must replace what the first one set.
 */
#include <string>

#include "core/app_state.h"
#include "core/device_fixture.h"
#include "core/value_pickers.h"

namespace {

struct ClassCase {
    G::Target target;
    engine::Size frame;
    G::DeviceClass expected;
};

class DeviceClassTest : public DeviceTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(DeviceClassTest, DetectsClassFromTargetAndFrame) {
    const auto& c = GetParam();
    load(c.target, c.frame);
    EXPECT_EQ(G::deviceClass(), c.expected)
        << c.frame.width << "x" << c.frame.height << " -> " << G::deviceClassName(G::deviceClass());
}

// The same 768x1024 frame gives two classes: iPhone4 on the desktop player, which finds no iPad in
// it, and iPad when the target is IPad.
INSTANTIATE_TEST_SUITE_P(
    Frames, DeviceClassTest,
    ::testing::Values(
        // The desktop player knows the device by its frame alone.
        ClassCase{G::Target::DesktopPlayer, {640, 960}, G::DeviceClass::iPhone4},
        ClassCase{G::Target::DesktopPlayer, {640, 1136}, G::DeviceClass::iPhone5},
        ClassCase{G::Target::DesktopPlayer, {1536, 2048}, G::DeviceClass::iPad},
        ClassCase{G::Target::DesktopPlayer, {768, 1024}, G::DeviceClass::iPhone4},
        ClassCase{G::Target::DesktopPlayer, {1080, 1920}, G::DeviceClass::iPhone4},
        ClassCase{G::Target::DesktopPlayer, {960, 640}, G::DeviceClass::iPhone4},
        ClassCase{G::Target::DesktopPlayer, {1136, 640}, G::DeviceClass::iPhone5},
        ClassCase{G::Target::DesktopPlayer, {2048, 1536}, G::DeviceClass::iPad},
        // On a device the target decides; iPhone-5 needs a long side of 1136.
        ClassCase{G::Target::IPhone, {640, 1136}, G::DeviceClass::iPhone5},
        ClassCase{G::Target::IPhone, {1136, 640}, G::DeviceClass::iPhone5},
        ClassCase{G::Target::IPhone, {750, 1334}, G::DeviceClass::iPhone4},
        ClassCase{G::Target::IPad, {768, 1024}, G::DeviceClass::iPad},
        // Android plays the iPhone-5 values on every screen.
        ClassCase{G::Target::Android, {1536, 2048}, G::DeviceClass::iPhone5},
        ClassCase{G::Target::Android, {640, 960}, G::DeviceClass::iPhone5}));

TEST_F(DeviceTest, PlatformFlagsAndDisplayGlobals) {
    // Bypasses load() to pass a visible size and a nonzero origin. The centre is 960 / 2 + 0 = 480
    // and 640 / 2 + 10 = 330; half of the frame would be 600 and 400.
    G::loadDeviceGlobals({G::Target::Android, {1200, 800}, {960, 640}, {0, 10}});
    EXPECT_TRUE(G::isAndroid);
    EXPECT_FALSE(G::isDesktopPlayer);
    EXPECT_TRUE(G::isOrientationLandscape);
    EXPECT_EQ(G::visibleCenter, (engine::Vec2{480, 330}));
    EXPECT_STREQ(G::studioCode(), "NOX");
    EXPECT_EQ(G::popupCoverImage(), "menu/launch/NOX/i5.png");

    load(G::Target::DesktopPlayer, {1536, 2048});
    EXPECT_TRUE(G::isDesktopPlayer);
    EXPECT_FALSE(G::isOrientationLandscape);
    EXPECT_STREQ(G::studioCode(), "ZEP");
    EXPECT_EQ(G::popupCoverImage(), "menu/launch/ZEP/ipad.png");
}

TEST_F(DeviceTest, PickersChooseByClassAndFallBackToFirst) {
    load(G::Target::DesktopPlayer, {640, 960});
    EXPECT_EQ(G::iOSValue(1, 2, 3), 1);
    EXPECT_EQ(G::iOSValue2(10, 20), 10);

    load(G::Target::DesktopPlayer, {640, 1136});
    EXPECT_EQ(G::iOSValue(1, 2, 3), 2);
    // A missing iPhone-5 value falls back to the first argument, not to the iPad's 3.
    EXPECT_EQ(G::iOSValue(1, std::nullopt, 3), 1);
    // The two-value picker splits phone from tablet, so iPhone 5 shares the first value with
    // iPhone 4.
    EXPECT_EQ(G::iOSValue2(10, 20), 10);

    load(G::Target::DesktopPlayer, {1536, 2048});
    EXPECT_EQ(G::iOSValue(1, 2, 3), 3);
    EXPECT_EQ(G::iOSValue(1, 2), 1) << "absent tablet value gives the iPhone-4 value";
    EXPECT_EQ(G::iOSValue2(10, 20), 20);
    EXPECT_EQ(G::iOSValue2(10), 10);
    // The explicit type makes the literals strings, so the comparison is by content and not by
    // pointer.
    EXPECT_EQ(G::iOSValue<std::string>("i4.png", "i5.png", "ipad.png"), "ipad.png");
}

TEST_F(DeviceTest, AndroidPickersIgnoreTheScreen) {
    // On the desktop player these two frames would pick 3 and 1; on Android both must pick 2.
    for (engine::Size frame : {engine::Size{1536, 2048}, engine::Size{640, 960}}) {
        load(G::Target::Android, frame);
        EXPECT_EQ(G::iOSValue(1, 2, 3), 2);
        EXPECT_EQ(G::iOSValue(1, std::nullopt, 3), 1);
        EXPECT_EQ(G::iOSValue2(10, 20), 10);
    }
}

// No load is needed, as the frame is an argument. The iPad frames have sides of 4:3 in either
// orientation; the iPhone ones are longer, from 3:2 up.
TEST_F(DeviceTest, IosTargetFollowsTheFrameShape) {
    EXPECT_EQ(G::iosTargetForFrame({1536, 2048}), G::Target::IPad);
    EXPECT_EQ(G::iosTargetForFrame({1024, 768}), G::Target::IPad);
    EXPECT_EQ(G::iosTargetForFrame({640, 1136}), G::Target::IPhone);
    EXPECT_EQ(G::iosTargetForFrame({640, 960}), G::Target::IPhone);
}

}  // namespace
