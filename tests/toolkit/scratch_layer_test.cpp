/*
 * Checks a layer that is rubbed off or painted in with a brush, and the share of it that measures
 * as transparent. Pictures with a known opaque area are built in memory, so the expected shares
 * can be worked out by hand. The fixture installs the desktop painting platform, which the layer
 * needs for its drawing surface, and layer() sets up, resets and places a scratch layer. Tests
 * then dab on its surface through a BrushPainter, directly or from a tool's touch callback, and
 * compare the measure and single pixels with the expected result.
 */
#include <gtest/gtest.h>

#include "core/brush_painter.h"
#include "core/painting_platform.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "native/desktop_painting.h"
#include "toolkit/scratch_layer.h"
#include "toolkit/tool_layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

// A 100 x 50 picture whose left 60 columns are opaque brown and the rest transparent.
std::shared_ptr<engine::Sprite> mudPicture() {
    // Only the left 60 of 100 columns are written, four bytes a pixel, and the others keep the new
    // image's transparent pixels. The picture's own transparent share is therefore 40 / 100 = 0.4,
    // the figure several tests expect.
    engine::Image image(100, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 60; ++x) {
            auto* p = &image.pixels[(static_cast<std::size_t>(y) * 100 + x) * 4];
            p[0] = 120;
            p[1] = 80;
            p[2] = 40;
            p[3] = 255;
        }
    }
    return engine::Sprite::createWithTexture(
        engine::TextureCache::getInstance().addImage(std::move(image), "test-mud-100x50"));
}

// A fully opaque 100 x 50 picture.
std::shared_ptr<engine::Sprite> foamPicture() {
    engine::Image image(100, 50);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = 255;
    }
    return engine::Sprite::createWithTexture(
        engine::TextureCache::getInstance().addImage(std::move(image), "test-foam-100x50"));
}

// A square brush of solid coverage.
std::shared_ptr<engine::Sprite> squareBrush(int size) {
    engine::Image image(size, size);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = 255;
    }
    // The size is part of the key, so the brushes of 6, 10 and 40 points do not share one cache
    // entry.
    return engine::Sprite::createWithTexture(engine::TextureCache::getInstance().addImage(
        std::move(image), "test-square-brush-" + std::to_string(size)));
}

class ScratchLayerTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // install hands back the platform it replaces, which TearDown puts back so that later
        // tests are not affected.
        previousPlatform =
            PaintingPlatform::install(std::make_shared<native::DesktopPaintingPlatform>());
        // The reset comes before getInstance, so the root and search path are set on the new
        // instance. They let the tests load the real brush picture by its bare name.
        engine::FileUtils::resetInstance();
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(SAFARI_RESOURCE_ROOT);
        files.addSearchPath("assets/iPhone");
    }
    void TearDown() override {
        PaintingPlatform::install(previousPlatform);
        engine::FileUtils::resetInstance();
        ToolkitTest::TearDown();
    }

    // A set-up and reset scratch layer centred at (320, 480) on the root.
    std::shared_ptr<ScratchLayer> layer(std::shared_ptr<engine::Sprite> picture, bool scratchOut) {
        // The order matters: setupScratch needs the picture, and reset needs the surface that
        // setupScratch makes. Without them both only log.
        auto scratch = ScratchLayer::create();
        scratch->scratchOut = scratchOut;
        scratch->scratchSprite = std::move(picture);
        scratch->setupScratch();
        scratch->reset();
        scratch->setPosition({320, 480});
        root->addChild(scratch);
        return scratch;
    }

    // Dabs over the layer's whole box on a grid of `step` points, as a tool sweeping it.
    static void sweep(BrushPainter& painter, ScratchLayer& scratch, float step) {
        // Both edges are included, so a step of 20 on the 100 x 50 layer gives 6 x 3 = 18 dabs.
        // paint takes scene positions, hence the conversion from the layer's own points.
        const engine::Size size = scratch.getContentSize();
        for (float y = 0; y <= size.height; y += step) {
            for (float x = 0; x <= size.width; x += step) {
                painter.paint(*scratch.scratchSprite, *scratch.renderTexture,
                              scratch.convertToWorldSpace({x, y}));
            }
        }
    }

    std::shared_ptr<PaintingPlatform> previousPlatform;
};

TEST_F(ScratchLayerTest, SetupTakesThePictureSizeAndCentresOneSurface) {
    auto scratch = layer(mudPicture(), true);
    EXPECT_EQ(scratch->getContentSize(), (engine::Size{100, 50}));
    ASSERT_NE(scratch->renderTexture, nullptr);
    auto node = scratch->renderTexture->getNode();
    EXPECT_EQ(node->getParent(), scratch.get());
    EXPECT_EQ(node->getPosition(), (engine::Vec2{50, 25}));
    EXPECT_EQ(scratch->renderTexture->getPixelsWide(), 100);
    EXPECT_EQ(scratch->renderTexture->getPixelsHigh(), 50);
    // Positioned by its centre.
    const engine::Vec2 lowerLeft = scratch->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(lowerLeft.x, 270.0f);
    EXPECT_FLOAT_EQ(lowerLeft.y, 455.0f);
    EXPECT_FALSE(scratch->isTouchEnabled);

    const auto surface = scratch->renderTexture;
    // A second setup keeps the same surface and adds no second child.
    scratch->setupScratch();
    EXPECT_EQ(scratch->renderTexture, surface);
    EXPECT_EQ(scratch->getChildren().size(), 1u);
}

TEST_F(ScratchLayerTest, FreshPaintInLayerMeasuresOne) {
    auto scratch = layer(foamPicture(), false);
    // The picture is fully opaque, yet a layer that is painted in starts with an empty surface, so
    // the whole of it counts as transparent.
    EXPECT_FLOAT_EQ(scratch->getPercentageTransparent(), 1.0f);
}

TEST_F(ScratchLayerTest, FreshRubOffLayerMeasuresThePicturesOwnTransparentShare) {
    auto scratch = layer(mudPicture(), true);
    EXPECT_NEAR(scratch->getPercentageTransparent(), 0.4f, 1e-3f);
    // The surface shows the picture.
    const auto& shown = scratch->renderTexture->getSprite()->getTexture()->getImage();
    EXPECT_EQ(shown.alphaAt(10, 10), 255);
    EXPECT_EQ(shown.pixel(10, 10)[0], 120);
    EXPECT_EQ(shown.alphaAt(80, 10), 0);
}

TEST_F(ScratchLayerTest, RubbingWithTheToolsEraserClearsItAndResetBringsThePictureBack) {
    auto scratch = layer(mudPicture(), true);
    auto eraser = BrushPainter::create(engine::Sprite::create("dot-large.png"));
    ASSERT_NE(eraser, nullptr);
    ASSERT_EQ(eraser->getBrush()->getContentSize(), (engine::Size{96, 96}));
    // The cast drops the fraction, which gives 229 of 255, so a single dab does not erase
    // completely.
    eraser->getBrush()->setOpacity(static_cast<std::uint8_t>(255 * 0.9f));
    eraser->setMode(BrushPainter::Mode::Eraser, false);

    // One dab in the middle of the mud raises the measure, but not to the end.
    eraser->paint(*scratch->scratchSprite, *scratch->renderTexture,
                  scratch->convertToWorldSpace({30, 25}));
    // The 96 point brush centred at x = 30 reaches from -18 to 78 and covers the full height, so
    // its box takes in all the mud. The measure still stays below 0.998, and it takes the
    // overlapping dabs of the sweep to pass it.
    const float afterOneDab = scratch->getPercentageTransparent();
    EXPECT_GT(afterOneDab, 0.45f);
    EXPECT_LT(afterOneDab, 0.998f);

    sweep(*eraser, *scratch, 20);
    EXPECT_GT(scratch->getPercentageTransparent(), 0.998f);

    scratch->reset();
    EXPECT_NEAR(scratch->getPercentageTransparent(), 0.4f, 1e-3f);
}

TEST_F(ScratchLayerTest, PaintingInLowersTheMeasureByTheCoveredShare) {
    auto scratch = layer(foamPicture(), false);
    auto brush = BrushPainter::create(squareBrush(10));
    ASSERT_NE(brush, nullptr);
    brush->setMode(BrushPainter::Mode::Brush, false);
    // Columns 0..29 of 100, all rows: 30 % of the layer.
    for (float y = 5; y < 50; y += 10) {
        for (float x = 5; x < 30; x += 10) {
            brush->paint(*scratch->scratchSprite, *scratch->renderTexture,
                         scratch->convertToWorldSpace({x, y}));
        }
    }
    EXPECT_NEAR(scratch->getPercentageTransparent(), 0.7f, 1e-3f);
    EXPECT_LT(scratch->getPercentageTransparent(), 0.708f);

    scratch->reset();
    EXPECT_FLOAT_EQ(scratch->getPercentageTransparent(), 1.0f);
}

TEST_F(ScratchLayerTest, PaintingInShowsOnlyThePicturesOwnCoverage) {
    auto scratch = layer(mudPicture(), false);
    auto brush = BrushPainter::create(engine::Sprite::create("dot-large.png"));
    ASSERT_NE(brush, nullptr);
    brush->setMode(BrushPainter::Mode::Brush, false);
    // The dabs cover the whole box, the transparent right part included, so a brush that ignored
    // the picture's alpha would bring the measure close to 0 instead of 0.4.
    sweep(*brush, *scratch, 10);
    // The picture is fully painted in; its transparent part stays transparent.
    EXPECT_NEAR(scratch->getPercentageTransparent(), 0.4f, 1e-3f);
}

TEST_F(ScratchLayerTest, AToolStrokeRubsOffUnderItsWorkingPoint) {
    auto scratch = layer(mudPicture(), true);  // box (270, 455)-(370, 505)
    auto eraser = BrushPainter::create(squareBrush(6));
    ASSERT_NE(eraser, nullptr);
    eraser->setMode(BrushPainter::Mode::Eraser, false);
    // A sponge whose working point is its lower-left corner, 20 left of and 20 below the finger.
    auto sponge = ToolLayer::create(squareBrush(40), [](ToolLayer& t) {
        t.moveOnTouchAutoCenter = true;
        t.toolPointLocal = {0, 0};
    });
    sponge->setPosition({100, 100});
    root->addChild(sponge);
    root->addToTouchResponders(sponge);
    int dabs = 0;
    sponge->addTouchMovedAction([&](ToolLayer& t, float, float) {
        eraser->paint(*scratch->scratchSprite, *scratch->renderTexture, t.toolPoint);
        ++dabs;
    });

    down(100, 100);
    // Moves at x = 290, 292 and so on to 320 are 16 dabs, one for each move and none for the press
    // or the release. Steps of 2 points with a 6 point brush leave no gaps.
    for (float x = 290; x <= 320; x += 2) {
        move(x, 500);
    }
    up(320, 500);
    EXPECT_EQ(dabs, 16);

    // The stroke ran along y = 480 in the scene: surface row 25 from the top, from x = 270 to
    // 300 (each move paints where the working point is once the sponge has followed the finger).
    const engine::Image& shown = scratch->renderTexture->getSprite()->getTexture()->getImage();
    // The brush reaches 3 points to either side of row 25, so row 10 is untouched. The last dab is
    // centred at column 30 and ends near 33, short of column 40.
    EXPECT_EQ(shown.alphaAt(10, 25), 0);
    EXPECT_EQ(shown.alphaAt(25, 24), 0);
    EXPECT_EQ(shown.alphaAt(10, 10), 255);  // above the stroke
    EXPECT_EQ(shown.alphaAt(40, 25), 255);  // beyond its end
    EXPECT_GT(scratch->getPercentageTransparent(), 0.4f);
}

TEST_F(ScratchLayerTest, WithoutAPictureOrASurfaceItLogsAndMeasuresNothing) {
    auto scratch = ScratchLayer::create();
    engine::LogCapture cap;
    // Without a picture no surface is made, so the reset that follows logs as well, and the
    // measure is 0 rather than the 1 of an empty layer.
    scratch->setupScratch();
    scratch->reset();
    EXPECT_EQ(scratch->renderTexture, nullptr);
    EXPECT_FLOAT_EQ(scratch->getPercentageTransparent(), 0.0f);
    EXPECT_TRUE(cap.contains("scratch layer: no picture to set up"));
    EXPECT_TRUE(cap.contains("scratch layer: reset before setupScratch"));

    // The picture is supplied this time, so the missing platform is the only reason left for
    // having no surface. TearDown installs the saved platform again.
    PaintingPlatform::install(nullptr);
    scratch->scratchSprite = mudPicture();
    scratch->setupScratch();
    EXPECT_EQ(scratch->renderTexture, nullptr);
    EXPECT_TRUE(cap.contains("scratch layer: no drawing surface"));
}

}  // namespace
}  // namespace toolkit_test
