// Render textures: drawing nodes off-screen, reading the pixels back, saving PNG and JPEG.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/color_layer.h"
#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/resource_files.h"
#include "engine/sprite.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// A file that can't be decoded gives an empty image rather than a null to dereference, so a
// caller's size check fails cleanly.
Image loadFile(const std::string& path) {
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    auto image = decodeImage(bytes, path);
    return image ? *image : Image{};
}

Rgba px(const Image& img, int x, int y) {
    const auto* p = img.pixel(x, y);
    return Rgba{p[0], p[1], p[2], p[3]};
}

}  // namespace

class RenderTextureTest : public MediaTest {};

TEST_F(RenderTextureTest, HalfTransparentEdgesKeepTheirColourThroughPng) {
    auto rt = RenderTexture::create(20, 10);
    ASSERT_TRUE(rt);
    rt->clear(Color4B{0, 0, 0, 0});
    // Left half: half-transparent orange; right half: opaque blue with a half-transparent
    // orange layer on top of it.
    auto soft =
        Sprite::createWithTexture(Texture::create(solidImage(10, 10, Rgba{255, 128, 0, 128})));
    soft->setAnchorPoint(Vec2(0, 0));
    auto blue = ColorLayer::create(Color4B{0, 0, 255, 255}, 10, 10);
    blue->setPosition(10, 0);
    auto over =
        Sprite::createWithTexture(Texture::create(solidImage(10, 10, Rgba{255, 128, 0, 128})));
    over->setAnchorPoint(Vec2(0, 0));
    over->setPosition(10, 0);
    // begin does not clear, so the nodes go onto the transparent canvas left by clear above. The
    // order matters: over must follow blue to blend onto it.
    rt->begin();
    rt->drawNode(*soft);
    rt->drawNode(*blue);
    rt->drawNode(*over);
    rt->end();

    const Image pixels = rt->readPixels();
    EXPECT_TRUE(near(px(pixels, 3, 3), Rgba{255, 128, 0, 128}, 3));
    // Alpha 128 keeps about half of each colour: red 255 * 128 / 255 = 128, green 128 * 128 / 255
    // = 64, and blue 255 * 127 / 255 = 127 shows through from below. The result is opaque because
    // the blue layer was.
    EXPECT_TRUE(near(px(pixels, 15, 3), Rgba{128, 64, 127, 255}, 3));

    const std::string saved = rt->saveToFile("look.png");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, FileUtils::getInstance().getWritablePath() + "look.png");
    const Image back = loadFile(saved);
    ASSERT_EQ(back.width, 20);
    ASSERT_EQ(back.height, 10);
    EXPECT_TRUE(near(px(back, 3, 3), Rgba{255, 128, 0, 128}, 3));  // not darkened to 128,64,0
    EXPECT_TRUE(near(px(back, 15, 3), Rgba{128, 64, 127, 255}, 3));

    // The render texture's own sprite shows the same picture.
    auto root = Node::create();
    // Drawn centred on this point, the 20 x 10 picture covers x 40 to 60 and y 45 to 55. So 43
    // falls in the orange half and 55 in the mixed one.
    rt->setPosition(50, 50);
    root->addChild(rt);
    const Image frame = render(*root, 100, 100);
    EXPECT_TRUE(near(at(frame, 43, 48), Rgba{128, 64, 0, 255}, 3));  // orange half over black
    EXPECT_TRUE(near(at(frame, 55, 48), Rgba{128, 64, 127, 255}, 3));
}

TEST_F(RenderTextureTest, SavesJpegAndRefusesNamesOutsideTheWritableDirectory) {
    auto rt = RenderTexture::create(16, 8);
    rt->clear(Color4B{0, 200, 0, 255});
    const std::string saved = rt->saveToFile("screenshot.jpg");
    ASSERT_FALSE(saved.empty());
    const Image back = loadFile(saved);
    ASSERT_EQ(back.width, 16);
    // JPEG is lossy, hence a wider tolerance than for the PNG.
    EXPECT_TRUE(near(px(back, 8, 4), Rgba{0, 200, 0, 255}, 6));
    // Overwritten by the next save.
    rt->clear(Color4B{200, 0, 0, 255});
    ASSERT_FALSE(rt->saveToFile("screenshot.jpg").empty());
    EXPECT_TRUE(near(px(loadFile(saved), 8, 4), Rgba{200, 0, 0, 255}, 6));

    // Starts after the successful saves, so the "refusing" line must come from the names below:
    // one climbing up, one in a subfolder and one absolute path.
    LogCapture capture;
    EXPECT_EQ(rt->saveToFile("../escape.png"), "");
    EXPECT_EQ(rt->saveToFile("sub/dir.png"), "");
    const std::string outside = (root_ / "outside.png").string();
    EXPECT_EQ(rt->saveToFile(outside), "");
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(root_ / "escape.png"));
    EXPECT_TRUE(capture.contains("refusing"));
}

TEST_F(RenderTextureTest, CaptureAtScaleFactorHalfHasTwiceTheDesignSize) {
    // A 60 x 40 canvas shown on a frame with two pixels per point (scale factor 0.5).
    const Size canvas(60, 40);
    const float f = 0.5f;
    // Dividing by the scale factor turns points into pixels: 60 / 0.5 = 120 and 40 / 0.5 = 80.
    auto rt = RenderTexture::create(static_cast<int>(canvas.width / f),
                                    static_cast<int>(canvas.height / f));
    ASSERT_TRUE(rt);
    auto layer = Node::create();
    layer->setContentSize(canvas);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    auto left = ColorLayer::create(Color4B{255, 0, 0, 255}, 30, 40);
    auto right = ColorLayer::create(Color4B{0, 0, 255, 255}, 30, 40);
    right->setPosition(30, 0);
    layer->addChild(left);
    layer->addChild(right);
    layer->setScale(1 / f);
    // The layer is anchored at its middle and scaled by 2, so placing it at the middle of the
    // canvas, (60, 40), makes it cover all 120 x 80 pixels.
    layer->setPosition(rt->getPixelsWide() / 2.0f, rt->getPixelsHigh() / 2.0f);
    rt->beginWithClear(Color4B{0, 0, 0, 0});
    rt->drawNode(*layer);
    rt->end();
    const std::string saved = rt->saveToFile("scaled.png");
    const Image back = loadFile(saved);
    EXPECT_EQ(back.width, 120);
    EXPECT_EQ(back.height, 80);
    EXPECT_TRUE(near(px(back, 1, 1), kRed));
    // Each half is 30 points wide, so 60 pixels: column 59 is the last red one, and 61 lies just
    // inside the blue.
    EXPECT_TRUE(near(px(back, 59, 78), kRed));
    EXPECT_TRUE(near(px(back, 61, 1), kBlue));
    EXPECT_TRUE(near(px(back, 118, 78), kBlue));
}

TEST_F(RenderTextureTest, PaintingToolsCanEditTheCanvas) {
    auto rt = RenderTexture::create(4, 4);
    rt->clear(Color4B{255, 255, 255, 255});
    auto canvas = rt->editCanvasPixels();
    // 4 x 4 pixels of 4 bytes each.
    ASSERT_EQ(canvas.size(), 64u);
    canvas[3] = 0;  // erase the top-left pixel
    // The canvas holds premultiplied colour, so a pixel with alpha 0 must have zero colour as
    // well.
    canvas[0] = canvas[1] = canvas[2] = 0;
    // The checks on the texture come after this call, which carries the edited bytes over to it.
    rt->commitCanvas();
    EXPECT_EQ(rt->getTexture()->alphaAt(0, 0), 0);
    EXPECT_EQ(rt->getTexture()->alphaAt(1, 0), 255);
    EXPECT_EQ(rt->readPixels().alphaAt(0, 0), 0);
    // A canvas without area is refused with a null result.
    EXPECT_FALSE(RenderTexture::create(0, 10));
}

TEST_F(RenderTextureTest, RectangleCommitUpdatesOnlyThatPartOfTheTexture) {
    auto rt = RenderTexture::create(6, 4);
    rt->clear(Color4B{0, 0, 0, 0});
    auto canvas = rt->editCanvasPixels();
    // Half-transparent red (premultiplied) everywhere, committed only in columns 1..2, rows 1..3
    // (the commit is clipped to the canvas).
    for (size_t i = 0; i < canvas.size(); i += 4) {
        canvas[i] = 64;
        canvas[i + 3] = 128;
    }
    // Starts at row 1 and asks for 10 rows, but the canvas has 4, so rows 1 to 3 are copied. The
    // other pixels are red in the canvas too, yet the texture must not show them.
    rt->commitCanvasRect(1, 1, 2, 10);
    const Image& shown = rt->getTexture()->getImage();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1;
            EXPECT_EQ(shown.alphaAt(x, y), inside ? 128 : 0) << x << "," << y;
            // The texture holds straight colour: 64 premultiplied at alpha 128 becomes 64 * 255 /
            // 128 = 127.5, rounded to 128.
            EXPECT_EQ(shown.pixel(x, y)[0], inside ? 128 : 0) << x << "," << y;  // straight
        }
    }
    // Columns and rows -5 and -4 end before the canvas begins, so clipping leaves nothing to copy.
    rt->commitCanvasRect(-5, -5, 2, 2);  // wholly outside: nothing
    EXPECT_EQ(shown.alphaAt(0, 0), 0);
}
