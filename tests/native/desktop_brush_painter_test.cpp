/*
 * Paints dabs and lines with the desktop brush painter onto a 100 x 80 surface and checks which
 * pixels change. The fixture gives each of its tests a fresh surface, and the tests read two views
 * of it: the premultiplied canvas that painting works on, and the straight-alpha texture that
 * receives committed pixels. Paint points count y up from the bottom while pixel reads count rows
 * down from the top, so a point at height y lies on the boundary between rows 80 - y - 1 and 80 -
 * y. The last test leaves the surface out and covers creation through the installed platform.
 */
#include <gtest/gtest.h>

#include "core/brush_painter.h"
#include "core/painting_platform.h"
#include "engine/log.h"
#include "native/desktop_brush_painter.h"
#include "native/desktop_drawing_surface.h"
#include "native/desktop_painting.h"
#include "painting_helpers.h"

namespace {

using namespace painting_test;

// A 100 x 80 surface on its own (node space is surface space: x right, y up from the bottom).
class BrushPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = native::DesktopDrawingSurface::create(100, 80);
        ASSERT_NE(surface, nullptr);
        rt = &surface->renderTexture();
        rt->setPosition({50, 40});  // lower-left corner at the origin
        picture = spriteOf(solid(100, 80, {200, 100, 50, 255}));
    }

    // A painter with a solid square brush of `size` pixels at full opacity.
    std::shared_ptr<native::DesktopBrushPainter> painter(int size, BrushPainter::Mode mode) {
        auto p = std::make_shared<native::DesktopBrushPainter>(
            spriteOf(solid(size, size, {255, 255, 255, 255})));
        // The second argument is the keep-canvas flag. It is off here, so each dab blends onto
        // what earlier dabs left; the self-crossing test switches it on.
        p->setMode(mode, false);
        return p;
    }

    std::shared_ptr<native::DesktopDrawingSurface> surface;
    engine::RenderTexture* rt = nullptr;
    std::shared_ptr<engine::Sprite> picture;
};

TEST_F(BrushPainterTest, EraserRemovesCoverageInProportionToOpacity) {
    surface->clear({200, 100, 50, 255});
    auto eraser = painter(10, BrushPainter::Mode::Eraser);
    eraser->paint(*picture, *surface, {30, 40});
    // Exactly the 10 x 10 pixels around (30, 40) are gone: columns 25..34, rows 35..44 from top.
    EXPECT_EQ(countAlphaAtLeast(*rt, 1), 100 * 80 - 100);
    // Two opposite corners of the hole, then the pixel one column outside each: 30 - 5 = 25 is the
    // first erased column and 30 + 5 - 1 = 34 the last.
    EXPECT_EQ(canvasAt(*rt, 25, 35)[3], 0);
    EXPECT_EQ(canvasAt(*rt, 34, 44)[3], 0);
    EXPECT_EQ(canvasAt(*rt, 24, 35)[3], 255);
    EXPECT_EQ(canvasAt(*rt, 35, 44)[3], 255);

    // At half opacity the coverage halves and the colour keeps its hue.
    eraser->getBrush()->setOpacity(128);
    // This dab covers columns 65..74, clear of the first hole. Alpha becomes 255 * (1 - 128/255) =
    // 127, and premultiplied red falls with it to 200 * 127/255, about 100.
    eraser->paint(*picture, *surface, {70, 40});
    const Rgba premultiplied = canvasAt(*rt, 70, 40);
    EXPECT_NEAR(premultiplied[3], 127, 1);
    EXPECT_NEAR(premultiplied[0], 100, 1);
    // The texture divides the alpha back out, so red returns to about 200. Rounding in both
    // directions is why the tolerance is 2 here and 1 above.
    const Rgba straight = textureAt(*rt, 70, 40);
    EXPECT_NEAR(straight[0], 200, 2);
    EXPECT_NEAR(straight[1], 100, 2);
    EXPECT_NEAR(straight[2], 50, 2);
}

TEST_F(BrushPainterTest, BrushShowsThePictureUnderTheDabOnly) {
    engine::Image gradient(100, 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            auto* p = &gradient.pixels[(static_cast<std::size_t>(y) * 100 + x) * 4];
            // The factors keep every value inside a byte (99 * 2 = 198, 79 * 3 = 237) and give
            // each pixel its own red and green pair, so a shifted or flipped copy of the picture
            // would fail.
            p[0] = static_cast<std::uint8_t>(x * 2);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = 7;
            p[3] = 255;
        }
    }
    auto art = spriteOf(gradient);
    auto brush = painter(8, BrushPainter::Mode::Brush);
    brush->paint(*art, *surface, {20, 60});  // pixel column 20, row 20 from the top
    // An 8 x 8 dab around column 20 and row 20 covers 16..23 in both directions, which is the
    // range the loop reads; column 15 is the first one outside.
    EXPECT_EQ(countAlphaAtLeast(*rt, 1), 64);
    for (int y = 16; y < 24; ++y) {
        for (int x = 16; x < 24; ++x) {
            const Rgba shown = textureAt(*rt, x, y);
            EXPECT_EQ(shown, (Rgba{static_cast<std::uint8_t>(x * 2),
                                   static_cast<std::uint8_t>(y * 3), 7, 255}))
                << x << "," << y;
        }
    }
    EXPECT_EQ(textureAt(*rt, 15, 20)[3], 0);
    // 64 of the 8000 pixels are painted, so the share is 0.992. The comparison is exact, so the
    // surface has to arrive at the same float.
    EXPECT_EQ(surface->getPercentageTransparent(0.1f), 1.0f - 64.0f / 8000.0f);
}

TEST_F(BrushPainterTest, DabsAtTheEdgeAreClippedAndDabsOutsideChangeNothing) {
    auto brush = painter(10, BrushPainter::Mode::Brush);
    // Centred on the lower-left corner, only a quarter of the 10 x 10 dab lies on the surface: 5 x
    // 5 = 25 pixels, with row 79 as the bottom row. The opposite corner adds another 25.
    brush->paint(*picture, *surface, {0, 0});
    EXPECT_EQ(countAlphaAtLeast(*rt, 255), 25);
    EXPECT_EQ(canvasAt(*rt, 0, 79)[3], 255);
    brush->paint(*picture, *surface, {100, 80});
    EXPECT_EQ(countAlphaAtLeast(*rt, 255), 50);
    brush->paint(*picture, *surface, {-500, 40});
    brush->paint(*picture, *surface, {50, 9000});
    // The threshold drops from 255 to 1 so that even a faint trace from the two far dabs would be
    // counted.
    EXPECT_EQ(countAlphaAtLeast(*rt, 1), 50);
}

TEST_F(BrushPainterTest, TheDabGoesWhereTheWorldPointLiesOnTheShownSurface) {
    // Shown twice as large with its lower-left corner at (200, 100).
    auto parent = engine::Node::create();
    parent->setPosition({200, 100});
    parent->setScale(2.0f);
    parent->addChild(surface->getNode());
    auto brush = painter(4, BrushPainter::Mode::Brush);
    brush->paint(*picture, *surface, {200 + 2 * 30, 100 + 2 * 50});  // surface point (30, 50)
    // The dab stays 4 x 4 surface pixels although the parent shows the surface at twice the size:
    // the parent's scale moves the point but does not resize the brush.
    EXPECT_EQ(countAlphaAtLeast(*rt, 1), 16);
    EXPECT_EQ(canvasAt(*rt, 29, 29)[3], 255);  // row 80 - 50 - 1 from the top
    EXPECT_EQ(canvasAt(*rt, 30, 30)[3], 255);
    // Detaches the surface's node before the local parent goes away, because the fixture still
    // holds the surface.
    parent->removeAllChildren();
}

TEST_F(BrushPainterTest, BrushScaleSizesTheDab) {
    auto brush = painter(10, BrushPainter::Mode::Brush);
    brush->getBrush()->setScale(2.0f);
    brush->paint(*picture, *surface, {50, 40});
    EXPECT_EQ(countAlphaAtLeast(*rt, 1), 400);
}

TEST_F(BrushPainterTest, ADabCommitsOnlyThePixelsItChanged) {
    // A change far from the dab that was never committed stays out of the texture.
    rt->editCanvasPixels()[(static_cast<std::size_t>(70) * 100 + 90) * 4 + 3] = 255;
    // Read after the stray canvas edit, so a higher version later can only come from the dab.
    const auto version = rt->getTexture()->getVersion();
    auto brush = painter(6, BrushPainter::Mode::Brush);
    brush->paint(*picture, *surface, {10, 70});
    EXPECT_GT(rt->getTexture()->getVersion(), version);
    EXPECT_EQ(textureAt(*rt, 10, 10)[3], 255);
    EXPECT_EQ(textureAt(*rt, 90, 70)[3], 0);
}

TEST_F(BrushPainterTest, AStrokeAtNoOpacityCommitsNothingAndAChangedBrushPaintsAsItIsNow) {
    auto brush = painter(6, BrushPainter::Mode::Eraser);
    brush->paint(*picture, *surface, {50, 40});  // erasing nothing: still a change
    // The baseline follows an eraser dab on an already empty surface, which counts as a change
    // though no alpha differs. The strokes at opacity 0 must then leave the version alone, for a
    // single dab and for a line.
    const auto version = rt->getTexture()->getVersion();
    brush->getBrush()->setOpacity(0);
    brush->paint(*picture, *surface, {20, 20});
    brush->paintLine(*picture, *surface, {20, 20}, {80, 60});
    EXPECT_EQ(rt->getTexture()->getVersion(), version) << "nothing painted, nothing to show";

    // Strength and size changed between strokes: the dab is the brush as it is now.
    brush->setMode(BrushPainter::Mode::Brush, false);
    brush->getBrush()->setOpacity(255);
    brush->paint(*picture, *surface, {50, 40});
    EXPECT_EQ(countAlphaAtLeast(*rt, 1), 36);
    brush->getBrush()->setScale(2.0f);
    brush->paint(*picture, *surface, {50, 40});
    EXPECT_EQ(countAlphaAtLeast(*rt, 1), 144);
    brush->getBrush()->setOpacity(128);
    brush->getBrush()->setScale(1.0f);
    brush->setMode(BrushPainter::Mode::Eraser, false);
    brush->paint(*picture, *surface, {50, 40});
    EXPECT_NEAR(canvasAt(*rt, 50, 40)[3], 127, 1);
    // Column 45 lies in the 12-pixel dab (44..55) but outside the 6-pixel one (47..52), so it
    // shows that the scale went back to 1 for this stroke.
    EXPECT_EQ(canvasAt(*rt, 45, 40)[3], 255) << "outside the smaller dab";
}

TEST_F(BrushPainterTest, KeepCanvasStrokeDoesNotBuildUpWhereItCrossesItself) {
    auto layered = painter(10, BrushPainter::Mode::Brush);
    layered->getBrush()->setOpacity(128);
    layered->paint(*picture, *surface, {50, 40});
    layered->paint(*picture, *surface, {50, 40});
    // The second dab covers half of what the first left open: 128 + 128 * 127/255 is about 192.
    EXPECT_NEAR(canvasAt(*rt, 50, 40)[3], 192, 1);  // two half dabs build up

    surface->clear({0, 0, 0, 0});
    auto kept = painter(10, BrushPainter::Mode::Brush);
    kept->getBrush()->setOpacity(128);
    kept->setMode(BrushPainter::Mode::Brush, true);
    // Must come before the first dab: it records the surface as it was when the stroke began, so
    // overlapping dabs of that stroke do not add up.
    kept->saveCanvas(*surface);
    kept->paint(*picture, *surface, {50, 40});
    kept->paint(*picture, *surface, {50, 40});
    kept->paint(*picture, *surface, {53, 40});
    // Column 50 is hit by all three dabs and column 56 only by the last, which covers 48..57. Both
    // must end at 128.
    EXPECT_NEAR(canvasAt(*rt, 50, 40)[3], 128, 1);
    EXPECT_NEAR(canvasAt(*rt, 56, 40)[3], 128, 1);
}

TEST(BrushPainterCreateTest, NeedsABrushAndAPlatform) {
    // The installed platform is shared by the whole program, so it is kept here and put back at
    // the end. Each failing call below lacks just one thing, which ties its log line to one cause.
    auto previous = PaintingPlatform::install(nullptr);
    auto brush = spriteOf(solid(4, 4, {255, 255, 255, 255}));
    {
        engine::LogCapture cap;
        EXPECT_EQ(BrushPainter::create(brush), nullptr);
        EXPECT_TRUE(cap.contains("no painting platform installed"));
    }
    PaintingPlatform::install(std::make_shared<native::DesktopPaintingPlatform>());
    {
        engine::LogCapture cap;
        EXPECT_EQ(BrushPainter::create(nullptr), nullptr);
        EXPECT_TRUE(cap.contains("no brush given"));
    }
    auto painter = BrushPainter::create(brush);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->getBrush(), brush);
    PaintingPlatform::install(previous);
}

}  // namespace
