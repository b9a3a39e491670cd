/*
 * Checks how the transparent share of a surface is computed and how surfaces are created. The
 * parameterised test feeds raw RGBA bytes to transparentShare, and the next one measures a real
 * surface after clearing and drawing. The last test goes through the installed platform, which is
 * process-wide state and is restored at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/drawing_surface.h"
#include "core/painting_platform.h"
#include "engine/log.h"
#include "native/desktop_drawing_surface.h"
#include "native/desktop_painting.h"
#include "painting_helpers.h"

namespace {

using namespace painting_test;

struct ShareCase {
    std::uint8_t alpha;
    float threshold;
    float expected;
};

class TransparentShareTest : public ::testing::TestWithParam<ShareCase> {};

// Half the pixels have the case's alpha, the other half are opaque.
TEST_P(TransparentShareTest, CountsPixelsAtOrBelowTheThreshold) {
    const ShareCase c = GetParam();
    std::vector<std::uint8_t> rgba(8 * 4, 0);
    for (std::size_t i = 0; i < 8; ++i) {
        rgba[i * 4 + 3] = i < 4 ? c.alpha : 255;
    }
    EXPECT_FLOAT_EQ(native::transparentShare(rgba.data(), 8, c.threshold), c.expected);
}

// A threshold of 0.1 is 25.5 on the byte scale, and alpha 26 still counts while 27 does not. At
// 1.0 the opaque half counts too, giving 1.0. NaN must still give a usable share: the clear half
// counts, the opaque half does not.
INSTANTIATE_TEST_SUITE_P(Cases, TransparentShareTest,
                         ::testing::Values(ShareCase{0, 0.1f, 0.5f}, ShareCase{26, 0.1f, 0.5f},
                                           ShareCase{27, 0.1f, 0.0f}, ShareCase{1, 0.0f, 0.0f},
                                           ShareCase{0, 0.0f, 0.5f}, ShareCase{200, 1.0f, 1.0f},
                                           ShareCase{0, NAN, 0.5f}, ShareCase{128, 0.6f, 0.5f}));

TEST(DesktopDrawingSurfaceTest, MeasuresWhatIsDrawnIntoIt) {
    auto surface = native::DesktopDrawingSurface::create(40, 20);
    ASSERT_NE(surface, nullptr);
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(0.1f), 1.0f);

    surface->clear({10, 20, 30, 255});
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(0.1f), 0.0f);

    // An opaque picture over the left half.
    auto half = spriteOf(solid(20, 20, {255, 0, 0, 255}));
    // Centred at x = 10, the 20 pixel wide picture covers columns 0 to 19.
    half->setPosition({10, 10});
    // Without this clear the opaque fill from above would stay in the right half and the share
    // would be 0.
    surface->beginWithClear({0, 0, 0, 0});
    surface->drawNode(*half);
    surface->end();
    EXPECT_FLOAT_EQ(surface->getPercentageTransparent(0.1f), 0.5f);
    // The sprite shows the picture: its texture was updated by end().
    const auto& shown = surface->getSprite()->getTexture()->getImage();
    EXPECT_EQ(shown.alphaAt(5, 5), 255);
    EXPECT_EQ(shown.alphaAt(35, 5), 0);
    EXPECT_EQ(surface->getNode()->getContentSize(), (engine::Size{40, 20}));
}

TEST(DesktopDrawingSurfaceTest, MadeThroughTheInstalledPlatformOnly) {
    auto previous = PaintingPlatform::install(nullptr);
    {
        engine::LogCapture cap;
        EXPECT_EQ(DrawingSurface::create(10, 10), nullptr);
        EXPECT_TRUE(cap.contains("no painting platform installed"));
    }
    PaintingPlatform::install(std::make_shared<native::DesktopPaintingPlatform>());
    auto surface = DrawingSurface::create(10, 12);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getPixelsWide(), 10);
    EXPECT_EQ(surface->getPixelsHigh(), 12);
    {
        engine::LogCapture cap;
        // A zero width gives null and a log line, even with a platform installed.
        EXPECT_EQ(DrawingSurface::create(0, 10), nullptr);
        EXPECT_FALSE(cap.lines().empty());
    }
    PaintingPlatform::install(previous);
}

}  // namespace
