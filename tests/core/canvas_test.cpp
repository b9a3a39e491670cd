/*
 * Turns frame sizes into design sizes and canvas figures, then checks the logged display text and
 * the state before a design size exists. Each test first loads the device globals for a frame; the
 * canvas figures follow from the later setDesignResolutionSize call, so that order matters. The
 * tests share the G globals, which DeviceTest resets before and after each one.
 */
#include "core/device_fixture.h"
#include "engine/log.h"

namespace {

// The origin and size are in design units, while the frame is in pixels. The scale is design width
// over frame width: the ipad row gives 768 / 1536 = 0.5.
struct CanvasCase {
    const char* name;
    engine::Size frame;
    engine::Size design;
    engine::Vec2 origin;
    engine::Size size;
    float scale;
};

class CanvasTest : public DeviceTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasTest, CanvasFigures) {
    const auto& c = GetParam();
    load(G::Target::DesktopPlayer, c.frame);
    engine::Size design = G::designSizeFor(G::deviceClass(), G::isOrientationLandscape);
    EXPECT_EQ(design, c.design);
    G::setDesignResolutionSize(design.width, design.height);

    // Stops the test here if unset, because the next line dereferences the optional.
    ASSERT_TRUE(G::designResolutionSize.has_value());
    EXPECT_EQ(*G::designResolutionSize, c.design);
    EXPECT_NEAR(G::canvasOrigin.x, c.origin.x, 0.01);
    EXPECT_NEAR(G::canvasOrigin.y, c.origin.y, 0.01);
    EXPECT_NEAR(G::canvasSize.width, c.size.width, 0.01);
    EXPECT_NEAR(G::canvasSize.height, c.size.height, 0.01);
    // In the tall row the middle is 213.333 + 960 / 2 = 693.333, which is also half of the visible
    // 1386.67.
    EXPECT_NEAR(G::canvasCenter.x, c.origin.x + c.size.width / 2, 0.01);
    EXPECT_NEAR(G::canvasCenter.y, c.origin.y + c.size.height / 2, 0.01);
    EXPECT_NEAR(G::canvasScaleFactor, c.scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, CanvasTest,
    ::testing::Values(
        CanvasCase{"iphone4", {640, 960}, {640, 960}, {0, 0}, {640, 960}, 1.0f},
        CanvasCase{"iphone5", {640, 1136}, {640, 1136}, {0, 0}, {640, 1136}, 1.0f},
        CanvasCase{"ipad", {1536, 2048}, {768, 1024}, {0, 0}, {768, 1024}, 0.5f},
        CanvasCase{"ipad_landscape", {2048, 1536}, {1024, 768}, {0, 0}, {1024, 768}, 0.5f},
        // Taller than the design: the design height, centred; visible 640 x 1386.67.
        CanvasCase{"tall", {1080, 2340}, {640, 960}, {0, 213.333f}, {640, 960}, 640.0f / 1080},
        // Shorter: the whole visible height from the bottom; visible 640 x 853.33.
        CanvasCase{"short", {1200, 1600}, {640, 960}, {0, 0}, {640, 853.333f}, 640.0f / 1200}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DeviceTest, LogsTheDisplayFigures) {
    load(G::Target::DesktopPlayer, {1536, 2048});
    G::setDesignResolutionSize(768, 1024);
    engine::LogCapture capture;
    G::logDisplayFigures();
    EXPECT_TRUE(capture.contains("iOS device: ipad"));
    EXPECT_TRUE(capture.contains("portrait"));

    load(G::Target::Android, {1080, 1920});
    // Drops the iPad lines, so the Android text has to come from the second call.
    capture.clear();
    G::logDisplayFigures();
    EXPECT_TRUE(capture.contains("Android device, using iphone5 size graphics"));
}

TEST_F(DeviceTest, CanvasIsUnsetUntilTheDesignSizeIs) {
    load(G::Target::DesktopPlayer, {640, 960});
    EXPECT_FALSE(G::designResolutionSize.has_value());
    EXPECT_EQ(G::canvasSize, engine::Size{});
}

}  // namespace
